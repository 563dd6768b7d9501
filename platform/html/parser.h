#pragma once

#include <memory>
#include <string>

#include "platform/html/tree.h"

/// The element tree of any page. The root is the page's only top-level node, of whatever kind, or
/// else an element "document" that holds them all. It keeps the page and the whole tree alive.
///
/// Markup is never rejected, but it is mended by rules that are not a browser's: see parser.cpp.
/// Fails only as a numeric character reference does (see `takeCharacterReference`). Elements nested
/// too deeply end the run at the recursion limit.
std::shared_ptr<const HtmlNode> parseHtml(std::string page);
