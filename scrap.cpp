#include "scrap.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/call_trace.h"
#include "platform/runtime/console.h"
#include "platform/runtime/escape.h"
#include "platform/runtime/text.h"

namespace {

constexpr EscapeTable quotedFormEscapes = EscapeTable()
                                              .withHex(controlBytes | ByteSet("\x7F"), "\\x")
                                              .with('\a', "\\a")
                                              .with('\b', "\\b")
                                              .with('\t', "\\t")
                                              .with('\n', "\\n")
                                              .with('\v', "\\v")
                                              .with('\f', "\\f")
                                              .with('\r', "\\r")
                                              .with('\x1B', "\\e")
                                              .with('"', "\\\"")
                                              .with('\'', "\\'")
                                              .with('\\', "\\\\");

void appendQuotedForm(std::string& out, std::string_view text) {
    quotedFormEscapes.appendQuoted(out, text);
}

/// Whether the candidate passes the rule's attribute filter; the trace says why.
bool examineCandidate(const Descriptor& rule, const HtmlNode& candidate) {
    printLine({std::to_string(candidate.children.size())});
    if (candidate.attributes == nullptr) {
        printLine({"no attributes on this tag"});
        return false;
    }
    const auto value = lookUp(*candidate.attributes, rule.html_context_attrs);
    if (!value) {
        printLine({"c.attrs does not have the key: ", rule.html_context_attrs});
        return false;
    }
    printLine({"c.attrs[key]: ", *value});
    if (rule.html_context_key.empty()) {
        return true;
    }
    const bool matches = contains(*value, rule.html_context_key);
    printLine({matches ? "context_key_ MATCH" : "key does NOT match"});
    return matches;
}

ElementList selectContexts(const Descriptor& rule, const HtmlNode& root) {
    const Call call;
    ElementList candidates = findByTag(root, rule.html_context_tag);
    if (rule.html_context_attrs.empty()) {
        return candidates;
    }
    printLine({std::to_string(candidates.size())});
    ElementList contexts;
    for (const HtmlNode* const candidate : candidates) {
        if (examineCandidate(rule, *candidate)) {
            contexts.push_back(candidate);
        }
    }
    return contexts;
}

void collectByInnerText(Descriptor& rule, const HtmlNode& element, std::string_view label,
                        std::string_view matchLine) {
    const Call call;
    std::string text = innerText(element);
    printLine({label, text});
    if (contains(text, rule.contains_string)) {
        printLine({matchLine});
        rule.content.push_back(std::move(text));
    }
}

void collectByAttribute(Descriptor& rule, const HtmlNode& element) {
    const Call call;
    const auto value =
        element.attributes != nullptr ? lookUp(*element.attributes, rule.aattrs) : std::nullopt;
    if (!value) {
        return;
    }
    printLine({"found key [", rule.aattrs, "] in : ", markupText(element)});
    printLine({"value: ", *value});
    if (!rule.contains_string.empty()) {
        collectByInnerText(rule, element, " and string(innerText): ", "ATTRS MATCH");
    } else if (rule.attrs_key.empty()) {
        rule.content.emplace_back(*value);
    } else if (contains(*value, rule.attrs_key)) {
        printLine({"KEY_MATCH"});
        rule.content.push_back(innerText(element));
    }
}

void collectInnerElements(Descriptor& rule, const ElementList& contexts) {
    const Call call;
    for (const HtmlNode* const context : contexts) {
        for (const HtmlNode* const element : findByTag(*context, rule.html_tag)) {
            if (!rule.aattrs.empty()) {
                collectByAttribute(rule, *element);
            } else if (!rule.contains_string.empty()) {
                collectByInnerText(rule, *element, " string(innerText): ", "PATTERN MATCH");
            }
        }
    }
}

void collectWholeContexts(Descriptor& rule, const ElementList& contexts) {
    const Call call;
    printLine({"No html_tag specified, return whole context as string"});
    for (const HtmlNode* const context : contexts) {
        rule.content.push_back(innerText(*context));
    }
}

}  // namespace

void append(RuleList& rules, Descriptor&& rule) {
    rules.push_back(std::exchange(rule, {}));
}

std::string textForm(const Descriptor& rule) {
    const std::initializer_list<std::pair<std::string_view, std::string_view>> textFields{
        {"name", rule.name},
        {"html_tag", rule.html_tag},
        {"html_context_tag", rule.html_context_tag},
        {"html_context_attrs", rule.html_context_attrs},
        {"html_context_key", rule.html_context_key},
        {"contains_string", rule.contains_string},
        {"aattrs", rule.aattrs},
        {"attrs_key", rule.attrs_key},
    };
    std::string form = "(";
    for (const auto& [name, value] : textFields) {
        form.append(name).append(": ");
        appendQuotedForm(form, value);
        form += ", ";
    }
    return concat({form, "content: ", listText(rule.content, appendQuotedForm),
                   ", getInline: ", rule.getInline ? "true" : "false", ")"});
}

void getEntryFromHtml(RuleList& descriptors, const HtmlNode& root) {
    const Call call;
    for (std::size_t index = 0; index < descriptors.size(); ++index) {
        Descriptor& rule = descriptors[index];
        printLine({"descriptor ", std::to_string(index), " content: ", textForm(rule)});
        const ElementList contexts = selectContexts(rule, root);
        if (rule.html_tag.empty()) {
            collectWholeContexts(rule, contexts);
            return;
        }
        collectInnerElements(rule, contexts);
    }
}
