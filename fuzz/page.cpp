// Any page gives a tree that every kind of rule can run over, or one of the stated failures.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/html/parser.h"
#include "platform/runtime/failure.h"
#include "scrap.h"

namespace {

/// Each way of selecting contexts and of collecting texts, with names that are easy to hit.
RuleList everyKindOfRule() {
    return {
        {.html_tag = "p", .html_context_tag = "a", .aattrs = "k"},
        {.html_tag = "p", .html_context_tag = "b", .aattrs = "k", .attrs_key = "x"},
        {.html_tag = "a", .html_context_tag = "p", .contains_string = "x", .aattrs = "k"},
        {.html_tag = "b",
         .html_context_tag = "a",
         .html_context_attrs = "k",
         .contains_string = "x"},
        {.html_context_tag = "p", .html_context_attrs = "k", .html_context_key = "x"},
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const auto* const silenced = std::freopen("/dev/null", "w", stdout);
    try {
        const auto root = parseHtml({data, data + size});
        markupText(*root);
        if (root->kind == HtmlNodeKind::element) {
            RuleList rules = everyKindOfRule();
            getEntryFromHtml(rules, *root);
        }
    } catch (const Failure& failure) {
        if (failure.kind != FailureKind::range && failure.kind != FailureKind::overflow) {
            std::abort();
        }
    }
    return 0;
}
