// Any text gives a JSON syntax error, or a tree whose compact text reads back as the same value.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "platform/json/compact_text.h"
#include "platform/json/reader.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace {

bool readsBackAs(const JsonValue& value, const JsonValue& again);

bool payloadReadsBackAs(const auto& payload, const auto& again) {
    return payload == again;
}

/// The compact text keeps 16 significant digits of a float, and the sign of a zero.
bool payloadReadsBackAs(double number, double again) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.15e", number);
    return std::strtod(text.data(), nullptr) == again &&
           std::signbit(number) == std::signbit(again);
}

bool payloadReadsBackAs(const JsonString& string, const JsonString& again) {
    return string.text == again.text && string.isUnquotedNumber == again.isUnquotedNumber;
}

bool payloadReadsBackAs(JsonObject members, JsonObject again) {
    return std::ranges::equal(members, again, [](const JsonMember& a, const JsonMember& b) {
        return a.name == b.name && readsBackAs(a.value, b.value);
    });
}

bool payloadReadsBackAs(JsonArray elements, JsonArray again) {
    return std::ranges::equal(elements, again, readsBackAs);
}

bool readsBackAs(const JsonValue& value, const JsonValue& again) {
    return std::visit(
        [&]<class Payload>(const Payload& payload) {
            const auto* const other = std::get_if<Payload>(&again.payload);
            return other != nullptr && payloadReadsBackAs(payload, *other);
        },
        value.payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const JsonValue> value;
    try {
        value = parseJson({data, data + size});
    } catch (const Failure& failure) {
        if (failure.kind != FailureKind::jsonSyntax) {
            std::abort();
        }
        return 0;
    }
    std::string text;
    appendCompactText(text, *value);
    // An infinity is the one value whose text the reader does not accept.
    if (!contains(text, "inf") && !readsBackAs(*value, *parseJson(text))) {
        std::abort();
    }
    return 0;
}
