// One run from top to bottom, and the three printers of the JSON walk.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/html/parser.h"
#include "platform/json/compact_text.h"
#include "platform/json/reader.h"
#include "platform/net/http_client.h"
#include "platform/net/tls_context.h"
#include "platform/net/tls_library.h"
#include "platform/runtime/console.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/signals.h"
#include "platform/runtime/text.h"
#include "scrap.h"

namespace {

constexpr std::string_view startUrl =
    "https://" SCRAPER_HOST "/immobilien/marktplatz/lenzburg/mieten?page=2";
constexpr const char* userAgent = "listing-scraper/" SCRAPER_VERSION;
constexpr int maxRedirects = 5;

/// Removed from the JSON text wherever it stands as a whole word: all ten bytes are one pattern.
constexpr std::string_view cleanUpPattern = R"(\",by = r")";

RuleList builtInRules() {
    RuleList rules;
    append(rules, {.name = "test",
                   .html_tag = "p",
                   .html_context_tag = "div",
                   .html_context_attrs = "class",
                   .html_context_key = "css-19re50j",
                   .aattrs = "class",
                   .attrs_key = "css-svet6u"});
    append(rules, {.name = "script-json",
                   .html_context_tag = "script",
                   .html_context_attrs = "type",
                   .html_context_key = "application/json"});
    return rules;
}

// A path holds the whole text of every enclosing array, which is too much to copy for each level.
// So the printers share one `path`: each extends it for its descent and cuts it back afterwards.
void do_another_loop(const JsonValue& value, std::string& path);

/// Prints an object that was found under the member name `key`, then descends into it.
void do_loop(const JsonValue& value, std::string& path, std::string_view key) {
    const Call call;
    const std::size_t outerSize = path.size();
    path.append("-").append(key);
    writePlain({"|", path});
    writePlain({"\n"});
    printLine({"childs: "});
    for (const JsonMember& member : membersOf(value)) {
        writePlain({", ", member.name, " [", kindName(member.value), "] \n"});
    }
    do_another_loop(value, path);
    path.resize(outerSize);
}

/// Prints an array, and descends into each element after that element's line.
void do_array_loop(const JsonValue& value, std::string& path) {
    const Call call;
    const JsonArray elements = elementsOf(value);
    printLine({"Array Elements: ", listText(elements, appendCompactText)});
    printLine({"Array Length", std::to_string(elements.size())});
    printLine({"WWWWWWWWWWWWWWW"});

    const std::size_t outerSize = path.size();
    // Only an element with something in it can show the path.
    if (std::ranges::any_of(elements, lengthOf)) {
        path += '-';
        appendCompactText(path, value);
    }
    for (const JsonValue& element : elements) {
        printLine({"array_node_len: ", std::to_string(lengthOf(element)),
                   " ,subkind: ", kindName(element), "mainkind: ", kindName(value)});
        do_another_loop(element, path);
    }
    path.resize(outerSize);
}

/// Hands a value, or its members, to the two printers. Empty containers print only as members.
void do_another_loop(const JsonValue& value, std::string& path) {
    const Call call;
    if (lengthOf(value) == 0) {
        return;
    }
    if (isArray(value)) {
        do_array_loop(value, path);
        return;
    }
    for (const JsonMember& member : membersOf(value)) {
        if (isObject(member.value)) {
            do_loop(member.value, path, member.name);
        } else if (isArray(member.value)) {
            do_array_loop(member.value, path);
        }
    }
}

void scrapeStartPage(HttpClient& client) {
    const Call call;
    printLine({"URL:"});
    const std::string_view url = startUrl;
    printLine({"given url is: ", url});
    std::string html = fetchBody(client, url);
    const std::shared_ptr<const HtmlNode> node = parseHtml(std::move(html));

    RuleList entry = builtInRules();
    printLine({"###########"});
    getEntryFromHtml(entry, *node);

    const std::string& script = itemAt(itemAt(entry, 1).content, 0);
    std::string jsonString = replaceWholeWord(script, cleanUpPattern, "");
    const std::shared_ptr<const JsonValue> jsonNode = parseJson(std::move(jsonString));
    std::string path = "H";
    do_another_loop(*jsonNode, path);
}

void run() {
    const Call call;
    HttpClient client{userAgent, maxRedirects, tlsContext()};
    try {
        scrapeStartPage(client);
    } catch (const Failure&) {
        closeClient(client);  // If this fails too, its failure is the one that is reported.
        throw;
    }
    closeClient(client);
    finishOutput();
}

}  // namespace

int main() {
    const Call call;
    reportSignals();
    reserveStandardStreams();
    try {
        openSsl();  // Loads the library, so that a missing one is reported before any output.
        run();
        return EXIT_SUCCESS;
    } catch (const Failure& failure) {
        endAtOnce(failureReport(failure));
    }
}
