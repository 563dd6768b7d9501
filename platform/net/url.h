#pragma once

#include <string>
#include <string_view>

/// The parts of a URL as they were written, without their delimiters; an absent part is empty.
struct Url {
    std::string scheme{};
    std::string userName{};
    std::string password{};
    std::string host{};  ///< An IPv6 address stands here without its brackets.
    std::string port{};
    std::string path{};
    std::string query{};
    std::string fragment{};
    bool opaque = false;  ///< A scheme without "//" after it, as in "mailto:".

    bool operator==(const Url&) const = default;
};

/// Splits any text; nothing is decoded or checked. Only a scheme can bring a host, so that
/// "//host/path" is all path.
Url parseUrl(std::string_view text);

/// Where a Location value leads. One with a path and no host replaces the path, query and fragment
/// of the previous URL (a relative path is not merged with the old one); any other stands alone.
Url resolveLocation(const Url& previous, std::string_view location);
