#pragma once

#include <cstddef>
#include <string>

struct ListingPage {
    std::string html;
    std::string json;  ///< The text of the page's script element.
};

/// An invented page of about that many bytes, the same on every call: about half of it rendered
/// cards, and half one JSON object keyed by listing id.
ListingPage listingPage(std::size_t size);

/// A page whose JSON text is one array of that many numbers.
std::string numbersPage(std::size_t count);
