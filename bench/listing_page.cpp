/*
 * Builds benchmark input in which the same arguments give the same bytes, because each random
 * generator starts from its default seed. For the listing page, one record per listing is written
 * twice, as a card and as a JSON member, until both halves together reach the wanted size. The
 * other pages have no cards and differ only in the JSON they carry, and the two with long names
 * share one member loop that is handed a name maker. Every page ends in the same HTML frame.
 */
#include "bench/listing_page.h"

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::array streets{"Föhrenstieg", "Am Mühlebächli", "Lindenhöfli", "Sonnenrain"};
constexpr std::array titles{"Helle Wohnung mit Schlossblick", "Dachstudio, frisch renoviert",
                            "Grosszügiges Reihenhaus im Grünen", "Altbau mit Charme"};

// Either leaves `std::hash` in the same state, so each such block doubles the names that collide.
constexpr std::array<std::string_view, 2> twinBlocks{
    "listingslistings", "li\xB6Z\xCE\x88\xBF\xE4li\xB6Z\xCE\x88\xBF\xE4"};
// Also sets the member count in `objectPage`: one more block doubles the members and makes each
// name 16 bytes longer.
constexpr std::size_t blocksInAName = 15;

struct Listing {
    std::size_t id;
    const char* title;
    const char* street;
    unsigned long rooms;
    unsigned long area;
    unsigned long rent;
};

// The entities give an HTML parser references to decode: 3 rooms stand here as "3&frac12;" and in
// the JSON as 3.5.
void writeCard(std::ostream& out, const Listing& listing) {
    out << R"(<div class="card css-19re50j" data-id=")" << listing.id << "\">\n"
        << R"(  <a href="/immobilien/inserat/)" << listing.id << R"(?from=list&amp;page=2">)"
        << '\n'
        << R"(    <div class="css-1x7bq2"><img src="/bilder/)" << listing.id << R"(.jpg" alt=")"
        << listing.title << R"(" loading="lazy"></div>)" << '\n'
        << R"(    <div class="css-8k3ttm">)" << '\n'
        << R"(      <p class="title css-svet6u">)" << listing.title << "</p>\n"
        << R"(      <p class="css-k2m8wd">)" << listing.street << ", 5600 Lenzburg</p>\n"
        << R"(      <ul class="facts"><li>)" << listing.rooms << "&frac12; Zimmer</li><li>"
        << listing.area << " m²</li><li>Balkon &amp; Lift</li></ul>\n"
        << R"(      <span class="price"><b>CHF )" << listing.rent << ".–</b> pro Monat</span>\n"
        << "    </div>\n  </a>\n</div>\n";
}

void writeMember(std::ostream& out, const Listing& listing) {
    out << '"' << listing.id << R"(":{"id":)" << listing.id << R"(,"title":")" << listing.title
        << R"(","description":"Ruhig gelegen, wenige Schritte von Bahnhof, Schule und Läden.\n)"
        << R"(Besichtigung nach Vereinbarung, Stichwort \"Seite 2\".","rooms":)" << listing.rooms
        << R"(.5,"area":)" << listing.area << R"(,"furnished":false,"availableFrom":null,)"
        << R"("price":{"rent":)" << listing.rent << R"(,"charges":180,"currency":"CHF"},)"
        << R"("address":{"street":")" << listing.street << R"(","zip":"5600","town":"Lenzburg",)"
        << R"("position":{"latitude":47.38)" << listing.rent << R"(,"longitude":8.17)"
        << listing.area << R"(}},"features":["Balkon","Lift","Geschirrsp\u00fcler"],)"
        << R"("photos":[{"file":"/bilder/)" << listing.id
        << R"(.jpg","width":1200,"height":800}]})";
}

// The JSON goes in unescaped, so it must not contain a closing script tag.
std::string pageOf(const std::string& cards, const std::string& json) {
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"></head>\n<body>\n" +
           cards + "<script type=\"application/json\">" + json + "</script>\n</body></html>\n";
}

// Bit k of the index picks block k, so index 5 (binary 101) takes the second twin for blocks 0 and
// 2 and the first elsewhere. Indexes below 2^15 therefore give distinct names.
std::string collidingName(std::size_t index) {
    std::string name;
    for (std::size_t bit = 0; bit < blocksInAName; ++bit) {
        name += twinBlocks[(index >> bit) % 2];
    }
    return name;
}

// Calls `nameOf` with rising indexes and quotes the result as it is, so a name must hold no quote
// or backslash.
std::string objectPage(auto nameOf) {
    std::ostringstream json;
    for (std::size_t i = 0; i < 1U << blocksInAName; ++i) {
        json << (i == 0 ? '{' : ',') << '"' << nameOf(i) << "\":1";
    }
    json << '}';
    return pageOf("", json.str());
}

}  // namespace

ListingPage listingPage(std::size_t size) {
    std::minstd_rand random;
    std::ostringstream cards;
    std::ostringstream members;
    // The frame is not counted, and the last listing may overshoot the size. `view()` avoids
    // copying both streams on every round.
    for (std::size_t id = 4'000'000; cards.view().size() + members.view().size() < size; ++id) {
        // Braces evaluate their items from left to right, which fixes the draw that each field
        // gets.
        const Listing listing{id,
                              titles[random() % titles.size()],
                              streets[random() % streets.size()],
                              1 + random() % 6,
                              25 + random() % 150,
                              800 + random() % 3000};
        writeCard(cards, listing);
        members << (members.view().empty() ? "{" : ",");
        writeMember(members, listing);
    }
    members << '}';
    return {pageOf(cards.str(), members.str()), members.str()};
}

std::string arrayPage(std::size_t count, std::string_view before, std::string_view after) {
    std::minstd_rand random;
    std::ostringstream json;
    for (std::size_t i = 0; i < count; ++i) {
        // The first draws are 48271 and 182605794, so a plain page begins "[48271,605794".
        json << (i == 0 ? '[' : ',') << before << random() % 1'000'000 << after;
    }
    json << ']';
    return pageOf("", json.str());
}

std::string ordinaryNamesPage() {
    std::minstd_rand random;
    // The generator is captured by reference, so each name continues the sequence instead of
    // repeating the first one.
    return objectPage([&](std::size_t /*index*/) {
        std::string name(blocksInAName * twinBlocks[0].size(), ' ');
        std::ranges::generate(name, [&] { return static_cast<char>('a' + random() % 26); });
        return name;
    });
}

std::string collidingNamesPage() {
    // The twins suit one hash implementation. Under another the page would silently measure
    // ordinary names.
    if (const std::hash<std::string_view> hash; hash(twinBlocks[0]) != hash(twinBlocks[1])) {
        throw std::runtime_error("the crafted names do not collide in this standard library");
    }
    return objectPage(collidingName);
}
