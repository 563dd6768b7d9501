// Measures the program beside its yardsticks and prints the ratios. scripts/bench runs this inside
// the sandbox, while the file $SANDBOX/page.html is served at the start URL.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libxml/HTMLparser.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/listing_page.h"
#include "platform/html/parser.h"
#include "platform/json/reader.h"

namespace {

const std::string scraper = "'" PROGRAM "'";
const std::string download =
    "curl -fsS \"https://" SCRAPER_HOST "/immobilien/marktplatz/lenzburg/mieten?page=2\"";
// Without pipefail only jq's exit status would count, and it is content with no input at all.
const std::string toolChain =
    "bash -o pipefail -c '" + download +
    " | xmllint --html --huge --xpath"
    R"sh( "string(//script[contains(@type, \"application/json\")])" - | jq -c paths')sh";

void require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what + " failed, so there is nothing to measure");
    }
}

void serve(const std::string& page) {
    std::ofstream("page.html") << page;
}

void runCommand(const std::string& command) {
    require(std::system((command + " >/dev/null").c_str()) == 0, command);
}

// Our readers take their text over. The copy that they get here is part of their time.
void parseWithOurs(const std::string& html) {
    benchmark::DoNotOptimize(parseHtml(html));
}

void parseWithLibxml2(const std::string& html) {
    auto* const document =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | int{XML_PARSE_HUGE});
    require(document != nullptr, "libxml2");
    xmlFreeDoc(document);
}

void readWithOurs(const std::string& json) {
    benchmark::DoNotOptimize(parseJson(json));
}

void readWithRapidJson(const std::string& json) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(json.c_str());
    require(!document.HasParseError(), "RapidJSON");
}

void timeReader(benchmark::State& state, void (*read)(const std::string&),
                const std::string* text) {
    for ([[maybe_unused]] const auto iteration : state) {
        read(*text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}

void timeCommand(benchmark::State& state, const std::string& command, const std::string* page) {
    serve(*page);
    for ([[maybe_unused]] const auto iteration : state) {
        runCommand(command);
    }
}

/// The write calls so far of this process and of the children that it has waited for.
long writeCalls() {
    std::ifstream counters("/proc/self/io");
    std::string name;
    long count = 0;
    while (counters >> name >> count && name != "syscw:") {
    }
    require(name == "syscw:", "reading /proc/self/io");
    return count;
}

/// What no program that flushes the same lines can save: as many write calls, and nothing else.
void timeBareWrites(benchmark::State& state, const std::string* page) {
    serve(*page);
    const long before = writeCalls();
    runCommand(scraper);
    const long count = writeCalls() - before;
    const int nowhere = open("/dev/null", O_WRONLY);
    for ([[maybe_unused]] const auto iteration : state) {
        for (long i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(write(nowhere, "\n", 1));
        }
    }
    close(nowhere);
    state.counters["writes"] = static_cast<double>(count);
}

void add(const std::string& name, auto function, auto... arguments) {
    benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
}

double peakMemoryInPages(const std::string& page) {
    serve(page);
    // Measured by a small process: a child of this one would start out with our own peak.
    runCommand("env time --format=%M --output=peak " + scraper);
    double kibibytes = 0;
    std::ifstream("peak") >> kibibytes;
    return kibibytes * 1024 / static_cast<double>(page.size());
}

/// Prints only the medians, and keeps them.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
                ConsoleReporter::ReportRuns({run});
            }
        }
    }

    /// The time of one benchmark over that of another; nothing if a filter has left either out.
    void printRatio(const std::string& a, const std::string& b, const char* goal) const {
        if (times_.contains(a) && times_.contains(b)) {
            printRow(a + " : " + b, times_.at(a) / times_.at(b), goal);
        }
    }

    static void printRow(const std::string& name, double ratio, const char* goal) {
        std::printf("%-46s %6.2f   %s\n", name.c_str(), ratio, goal);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) try {
    benchmark::Initialize(&argc, argv);
    // A real run pays for fresh memory. Unless this threshold is fixed it rises, and the readers
    // get the large blocks that making the pages has left behind.
    require(mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1, "mallopt");
    const std::map<std::string, ListingPage> pages{{"1MB", listingPage(1'000'000)},
                                                   {"32MB", listingPage(32'000'000)}};
    // An array's path is built for flat objects, though they never print it, but not for numbers.
    const std::map<std::string, std::string> scalingPages{
        {"numbers/100000", arrayPage(100'000)},
        {"numbers/800000", arrayPage(800'000)},
        {"objects/100000", arrayPage(100'000, R"({"id":)", "}")},
        {"objects/800000", arrayPage(800'000, R"({"id":)", "}")},
        {"names/ordinary", ordinaryNamesPage()},
        {"names/colliding", collidingNamesPage()},
    };

    for (const auto& [size, page] : pages) {
        add("html/ours/" + size, timeReader, parseWithOurs, &page.html);
        add("html/libxml2/" + size, timeReader, parseWithLibxml2, &page.html);
        add("json/ours/" + size, timeReader, readWithOurs, &page.json);
        add("json/RapidJSON/" + size, timeReader, readWithRapidJson, &page.json);
        add("run/ours/" + size, timeCommand, scraper, &page.html);
        add("bare-writes/" + size, timeBareWrites, &page.html);
    }
    add("run/curl/1MB", timeCommand, download, &pages.at("1MB").html);
    add("run/curl+xmllint+jq/32MB", timeCommand, toolChain, &pages.at("32MB").html);
    for (const auto& [name, page] : scalingPages) {
        add(name, timeCommand, scraper, &page);
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios of the median times, and of the memory:\n");
    for (const auto& [size, page] : pages) {
        reporter.printRatio("html/libxml2/" + size, "html/ours/" + size, "at least 3");
        reporter.printRatio("json/RapidJSON/" + size, "json/ours/" + size, "at least 0.5");
    }
    reporter.printRatio("run/ours/1MB", "run/curl/1MB", "at most 1.25");
    reporter.printRatio("bare-writes/1MB", "run/curl/1MB", "(a part of the above)");
    reporter.printRatio("run/ours/32MB", "run/curl+xmllint+jq/32MB", "at most 0.33");
    reporter.printRatio("bare-writes/32MB", "run/curl+xmllint+jq/32MB", "(a part of the above)");
    reporter.printRatio("numbers/800000", "numbers/100000", "at most 10");
    reporter.printRatio("objects/800000", "objects/100000", "at most 10");
    reporter.printRatio("names/colliding", "names/ordinary", "at most 2");
    MedianReporter::printRow("peak memory/32MB : page", peakMemoryInPages(pages.at("32MB").html),
                             "at most 8");
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
