#pragma once

#include <string>

#include "platform/json/value.h"

/// Appends the value as JSON without whitespace. A float has 16 significant digits, so it does not
/// always read back the same, and an infinity is "inf". Never fails, but each level of nesting
/// counts towards the recursion limit.
void appendCompactText(std::string& out, const JsonValue& value);
