#include "platform/net/url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, IsSplitIntoItsParts) {
    const std::pair<const char*, Url> cases[] = {
        {"https://u:p@w@h:8/a/b?q=1?#f#", {"https", "u", "p@w", "h", "8", "/a/b", "q=1?", "f#"}},
        {"a+b.c-1://h?q/x", {.scheme = "a+b.c-1", .host = "h", .query = "q/x"}},
        {"http://h:#f?x", {.scheme = "http", .host = "h", .fragment = "f?x"}},
        {"http://h/a@b:c", {.scheme = "http", .host = "h", .path = "/a@b:c"}},
        {"http://[::1]:81/", {.scheme = "http", .host = "::1", .port = "81", .path = "/"}},
        {"http://[::1/", {.scheme = "http", .host = "[", .port = ":1", .path = "/"}},
        {"mailto:a@b?s", {.scheme = "mailto", .path = "a@b", .query = "s", .opaque = true}},
        {"/a:b?q#f", {.path = "/a:b", .query = "q", .fragment = "f"}},
        {"//h/a", {.path = "//h/a"}},
        {"a/b:c", {.path = "a/b:c"}},
        {"://h", {.host = "h"}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseUrl(text), expected) << text;
    }
}

TEST(Url, LocationWithOnlyAPathStaysOnThePreviousHost) {
    const Url previous = parseUrl("https://h:8/a/b?old#old");
    const std::pair<const char*, const char*> cases[] = {
        {"/c", "https://h:8/c"},
        {"/c?new#new", "https://h:8/c?new#new"},
        {"//other/c", "https://h:8//other/c"},
        {"http:/c", "https://h:8/c"},
        {"http://other", "http://other"},
        {"?new", "?new"},
    };
    for (const auto& [location, expected] : cases) {
        EXPECT_EQ(resolveLocation(previous, location), parseUrl(expected)) << location;
    }
}

}  // namespace
