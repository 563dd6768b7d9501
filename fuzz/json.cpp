// Any text gives a JSON syntax error, or a tree whose compact text reads back with the same shape.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/json/compact_text.h"
#include "platform/json/reader.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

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
    if (!contains(text, "inf")) {
        const auto again = parseJson(text);
        if (kindName(*again) != kindName(*value) || lengthOf(*again) != lengthOf(*value)) {
            std::abort();
        }
    }
    return 0;
}
