// Scrape rules, and running them over an element tree.
#pragma once

#include <string>
#include <vector>

#include "platform/html/tree.h"

/// A scrape rule, with the texts that it has collected. An empty text is a field that is not set.
/// Everything is compared exactly; the tags of the tree are in lower case.
struct Descriptor {
    std::string name{};  ///< Shows in the trace, and nowhere else.
    /// The tag of the inner elements to take from each context element. Not set: the inner text of
    /// each context element is collected, and no further rule is run.
    std::string html_tag{};
    std::string html_context_tag{};    ///< The tag of the context elements.
    std::string html_context_attrs{};  ///< An attribute that a context element must have,
    std::string html_context_key{};    ///< and a text that its value must contain.
    /// A text that an inner element's inner text must contain for that to be collected.
    std::string contains_string{};
    /// An attribute that an inner element must have. With neither `contains_string` nor
    /// `attrs_key`, its value is what is collected.
    std::string aattrs{};
    /// A text that the value of `aattrs` must contain for the inner text to be collected. Not
    /// looked at when `contains_string` is set.
    std::string attrs_key{};
    std::vector<std::string> content{};  ///< The collected texts, in order; only ever appended to.
    bool getInline = false;              ///< Shows in the trace, and nowhere else.

    bool operator==(const Descriptor&) const = default;
};

using RuleList = std::vector<Descriptor>;

/// Moves the rule to the end of the list, and leaves a new rule in its place.
void append(RuleList& rules, Descriptor&& rule);

/// All ten fields by name, on one line: (name: "a", ..., content: @["b"], getInline: false).
std::string textForm(const Descriptor& rule);

/// Runs the rules in order over the elements below `root`, prints the run trace, and appends what
/// each rule collects to its `content`. Stops after the first rule without `html_tag`.
///
/// An assertion failure, after the first line of the trace, when `root` is not an element.
void getEntryFromHtml(RuleList& descriptors, const HtmlNode& root);
