#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct ListingPage {
    std::string html;
    std::string json;  ///< The text of the page's script element.
};

/// An invented page of about that many bytes, the same on every call: about half of it rendered
/// cards, and half one JSON object keyed by listing id.
ListingPage listingPage(std::size_t size);

/// A page whose JSON text is one array of that many numbers, each between the two texts.
std::string arrayPage(std::size_t count, std::string_view before = "", std::string_view after = "");

/// A page whose JSON text is one object of 32,768 members, with random names of 240 letters.
std::string ordinaryNamesPage();

/// The same, but all the names have one `std::hash`, whatever its seed.
std::string collidingNamesPage();
