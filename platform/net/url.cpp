/*
 * Splits URL text into its parts and resolves redirect locations. Parsing goes from left to right
 * on a shrinking view, where each helper cuts a part off the front and drops its delimiter, so the
 * order of the steps matters.
 */
#include "platform/net/url.h"

#include <utility>

#include "platform/runtime/scan.h"

namespace {

constexpr ByteSet schemeBytes = letters | digits | ByteSet("+-.");
constexpr ByteSet authorityBytes = ~ByteSet("/?#");
constexpr ByteSet pathBytes = ~ByteSet("?#");

void readUserInfo(std::string_view text, Url& url) {
    url.userName = takeUntil(text, ':');
    skip(text, ':');
    url.password = text;
}

// Works on a copy, so that a malformed bracket leaves the text untouched: "[::1]:80" gives "::1"
// and leaves ":80", while "[::1]x" is cut at its first colon like a name.
std::string_view takeHost(std::string_view& text) {
    if (std::string_view rest = text; skip(rest, '[')) {
        const std::string_view address = takeUntil(rest, ']');
        if (skip(rest, ']') && (rest.empty() || rest.starts_with(':'))) {
            text = rest;
            return address;
        }
    }
    return takeUntil(text, ':');
}

void readAuthority(std::string_view text, Url& url) {
    // The last @ divides, so "a@b@host" has the user name "a@b".
    if (const std::size_t at = text.rfind('@'); at != std::string_view::npos) {
        readUserInfo(take(text, at), url);
        skip(text, '@');
    }
    url.host = takeHost(text);
    skip(text, ':');
    url.port = text;
}

void readPathQueryAndFragment(std::string_view text, Url& url) {
    url.path = takeWhile(text, pathBytes);
    if (skip(text, '?')) {
        url.query = takeUntil(text, '#');
    }
    skip(text, '#');
    url.fragment = text;
}

}  // namespace

Url parseUrl(std::string_view text) {
    Url url;
    std::string_view rest = text;
    const std::string_view scheme = takeWhile(rest, schemeBytes);
    // Without a colon the bytes were no scheme, and parsing starts again from the full text.
    // "host:80/x" does have one: its scheme is "host" and its path "80/x".
    if (!skip(rest, ':')) {
        readPathQueryAndFragment(text, url);
        return url;
    }
    url.scheme = scheme;
    url.opaque = !skip(rest, "//");
    if (!url.opaque) {
        readAuthority(takeWhile(rest, authorityBytes), url);
    }
    readPathQueryAndFragment(rest, url);
    return url;
}

Url resolveLocation(const Url& previous, std::string_view location) {
    Url value = parseUrl(location);
    if (!value.host.empty() || value.path.empty()) {
        return value;
    }
    // Scheme, credentials, host and port carry over; an old query is dropped even when the
    // location has none.
    Url target = previous;
    target.path = std::move(value.path);
    target.query = std::move(value.query);
    target.fragment = std::move(value.fragment);
    return target;
}
