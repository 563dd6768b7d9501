#pragma once

#include <memory>
#include <string>

#include "platform/json/value.h"

/// The one value of a JSON text. The root keeps the text and the whole tree alive.
///
/// The syntax is lenient: comments, a comma before a closing bracket, numbers such as "01", ".5"
/// and "1.", and any bytes in strings. A number that does not convert becomes an unquoted number
/// text. Anything else, and containers nested more than 1,001 deep, is a JSON syntax error:
/// "input(line, column) Error: ... expected", with the place just behind the offending token.
std::shared_ptr<const JsonValue> parseJson(std::string text);
