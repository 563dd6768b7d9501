#include <gtest/gtest.h>

#include <sstream>

#include "tests/program/program.h"
#include "tests/support.h"

namespace {

using Requests = std::vector<std::string>;

const std::string status200 = "HTTP/1.1 200 OK\r\n";
const std::string goodLength = "Content-Length: " + std::to_string(goodPage.size()) + "\r\n";
const Site plainSite{.port = "80", .certificate = ""};

std::string request(const std::string& target, const std::string& host = SCRAPER_HOST) {
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nConnection: Keep-Alive\r\nuser-agent: listing-scraper/" SCRAPER_VERSION "\r\n\r\n";
}

const std::string firstRequest = request("/immobilien/marktplatz/lenzburg/mieten?page=2");

std::string chunked(const std::string& chunks) {
    return status200 + "Transfer-Encoding: chunked\r\n\r\n" + chunks;
}

std::string chunk(const std::string& bytes) {
    std::ostringstream text;
    text << std::hex << bytes.size() << "\r\n" << bytes << "\r\n";
    return text.str();
}

std::string distinctHeaders(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += std::to_string(i) + ":\r\n";
    }
    return lines;
}

std::vector<std::string> inPiecesOf(std::size_t size, const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size(); start += size) {
        pieces.push_back(text.substr(start, size));
    }
    return pieces;
}

TEST(Fetch, SendsTheExactRequestAndTakesLeave) {
    Server server({ok(goodPage)});
    expectGoodPage(runProgram());
    ASSERT_EQ(server.finish().size(), 1U);
    const Visit& visit = server.finish().front();
    EXPECT_EQ(visit.requests, Requests{firstRequest});
    EXPECT_EQ(visit.serverName, SCRAPER_HOST);
    EXPECT_TRUE(visit.endedWithNotification);
}

TEST(Fetch, ReadsEveryFramingHoweverTheBytesAreSplit) {
    const std::string longPage = repeated("<br>", 2500) + goodPage;
    const struct {
        const char* name;
        std::string response;
        Then then = Then::keepOpen;
    } cases[] = {
        {"length", status200 + goodLength + "\r\n" + goodPage + "&#99999999999;"},
        {"chunks", chunked(chunk(longPage.substr(0, 10'010)) + "0A;name=value\r\n" +
                           longPage.substr(10'010, 10) + "\r\n" + chunk(longPage.substr(10'020)) +
                           "0\r\n\r\n")},
        {"chunks, closed after the last", chunked(chunk(goodPage) + "0\r\n"), Then::close},
        {"chunks, reset after the last", chunked(chunk(goodPage) + "0\r\n"), Then::reset},
        {"to the end", status200 + "\r\n" + longPage, Then::close},
        {"to the end, reset after the close notification", status200 + "\r\n" + goodPage,
         Then::closeAndReset},
        {"to the end, announced", status200 + "Connection: close\r\n\r\n" + goodPage, Then::close},
        {"to the end, version 1.0", "HTTP/1.0 200\r\nConnection: keep-alive\r\n\r\n" + goodPage,
         Then::close},
        {"interim answers are dropped with their headers, and are no redirects",
         repeated("HTTP/1.1 100 Continue\r\n\r\n", 6) +
             "HTTP/1.1 199\r\nContent-Length: 1\r\nConnection: close\r\n\r\n" + status200 +
             goodLength + "\r\n" + goodPage},
        {"101 is final", "HTTP/1.1 101\r\n" + goodLength + "\r\n" + goodPage},
        {"values are compared exactly",
         status200 + "Transfer-Encoding: Chunked\r\n" + goodLength + "\r\n" + goodPage},
        {"odd line ends, case and blanks; the first value counts",
         "http/1.1\t 399\rcontent-LENGTH:\v+" + std::to_string(goodPage.size()) +
             " \f\nContent-Length: 1\r\n\n" + goodPage},
    };
    for (const auto& row : cases) {
        for (const std::size_t size : {1U, 7U, 4000U, 16384U}) {
            SCOPED_TRACE(row.name + (" in pieces of " + std::to_string(size)));
            expectGoodPage(runAgainst({{inPiecesOf(size, row.response), row.then}}));
        }
    }
}

TEST(Fetch, AcceptsAHeadAtItsLimits) {
    // The line is cut before the "b", which is then the second of the 10,000 names allowed.
    const std::string cutLine = "a:" + std::string(999'999, 'x') + "b:\r\n";
    expectGoodPage(runAgainst(
        {{{status200, cutLine, distinctHeaders(9997), "a:\r\n", goodLength, "\r\n", goodPage}}}));
}

TEST(Fetch, SomeResponsesHaveNoBody) {
    for (const std::string& head :
         {status200 + "Connection: keep-alive\r\n", status200 + "Content-Length: -1\r\n",
          "HTTP/1.1 204 No Content\r\n" + goodLength}) {
        SCOPED_TRACE(head);
        expectFailure(runAgainst({{{head, "\r\n", goodPage}}}),
                      "index out of bounds, the container is empty [IndexError]");
    }
}

TEST(Fetch, MalformedResponses) {
    const std::string protocol = " [ProtocolFailure]";
    const std::string invalid = " [InvalidValueFailure]";
    const std::string closedEarly =
        "Connection was closed before full request has been made" + protocol;
    const std::string premature = "Server terminated connection prematurely" + protocol;
    const std::string wasReset = "Connection reset by peer [SystemCallFailure]";
    const struct {
        const char* name;
        std::string response;
        std::string failure;
        Then then = Then::close;
        bool overTls = true;
    } cases[] = {
        {"nothing", "", closedEarly},
        {"reset", "", closedEarly, Then::reset},
        {"half a head", status200 + "Content-Le", closedEarly},
        {"not HTTP", "SSH-2.0\r\n", "invalid http version, `SSH-2.0`" + protocol},
        {"other version", "HTTP/2 200\r\n", "unsupported http version" + protocol},
        {"no colon", status200 + " folded\r\n", "invalid headers" + protocol},
        {"no name", status200 + ": a\r\n", "invalid headers" + protocol},
        {"rest of a cut line", status200 + "a:" + std::string(999'999, 'x') + ":\r\n",
         "invalid headers" + protocol},
        {"too many names", status200 + distinctHeaders(10'001), "too many headers" + protocol},
        {"no status line", "\r\n", "index out of bounds, the container is empty [IndexError]"},
        {"short code", "HTTP/1.1 20\r\n\r\n", "index 2 not in 0 .. 1 [IndexError]"},
        {"code is no number", "HTTP/1.1 20 OK\r\n\r\n", "invalid integer: 20 " + invalid},
        {"code too high", "HTTP/1.1 600 Odd\r\n\r\n",
         "value out of range: 600 notin 0 .. 599 [RangeFailure]"},
        {"client error", "HTTP/1.1  400 Bad Request\r\n\r\n", "400 Bad Request [HttpStatusError]"},
        {"server error", "HTTP/1.0 599\r\n\r\n" + goodPage, "599 [HttpStatusError]"},
        {"error after an interim answer",
         "HTTP/1.1 103 Early Hints\r\n\r\nHTTP/1.1 500 Oops\r\n\r\n" + goodPage,
         "500 Oops [HttpStatusError]"},
        {"only an interim answer", "HTTP/1.1 103 Early Hints\r\n\r\n", closedEarly},
        {"length is no number", status200 + "Content-Length: 1, 1\r\n\r\n",
         "invalid integer: 1, 1" + invalid},
        {"length overflows", status200 + "Content-Length: 9223372036854775808\r\n\r\n",
         "invalid integer: 9223372036854775808" + invalid},
        {"no body", status200 + goodLength + "\r\n",
         "Got disconnected while trying to read body." + protocol},
        {"huge length is not allocated",
         status200 + "Content-Length: 9223372036854775807\r\n\r\nab",
         "Received length doesn't match expected length. Wanted 9223372036854775807 got: 2" +
             protocol},
        {"reset in a counted body", status200 + "Content-Length: 3\r\n\r\nab",
         "Received length doesn't match expected length. Wanted 3 got: 2" + protocol, Then::reset},
        {"reset in a chunk", chunked("3\r\nab"), premature, Then::reset},
        {"reset ends the body", status200 + "\r\n" + goodPage, wasReset, Then::reset},
        {"reset ends the body, plain http", status200 + "\r\n" + goodPage, wasReset, Then::reset,
         false},
        {"reset is met while looking for the head's last LF", status200 + "\r", wasReset,
         Then::reset, false},
        {"chunk size is not hexadecimal", chunked("1g\r\n"), "Invalid chunk size: 1g" + protocol},
        {"chunk size is empty", chunked("\r\n"), "Invalid chunk size: \r\n" + protocol},
        {"chunk size has no digits", chunked(chunk(goodPage) + ";x\r\n\r\n"),
         "Invalid chunk size: ;x" + protocol},
        {"chunk ends in a lone LF", chunked(chunk(goodPage) + "01;x\r\na\n100\r\n"),
         "Invalid chunk size: 01;x" + protocol},
        {"chunk size overflows", chunked("8000000000000000\r\n\r\n"),
         "Invalid chunk size: 8000000000000000" + protocol},
        {"huge chunk is not allocated", chunked("7FFFFFFFFFFFFFFF\r\nab"), premature},
        {"half a chunk end", chunked("1\r\na\r"), premature},
        {"no last chunk", chunked("1\r\na\r\n"), premature},
        {"no location", "HTTP/1.1 301 Moved\r\nLocation: \r\n\r\n",
         "location header expected" + protocol},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Reply reply{inPiecesOf(16384, row.response), row.then};
        const Server plainServer({reply}, plainSite);
        const Outcome outcome = runAgainst({row.overTls ? reply : redirect("http://localhost/")});
        expectFailure(outcome, row.failure);
        EXPECT_EQ(outcome.out, progressLines);
    }
}

TEST(Fetch, FollowsFiveRedirectsOnOneConnectionAndTakesTheSixthAsThePage) {
    Server server(
        {redirect("/a?x=1#fragment", "301"),
         redirect("b", "302"),
         redirect("https://user:secret@" SCRAPER_HOST, "303"),
         {{"HTTP/1.1 307\r\nLocation: //d/e\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"}},
         redirect("/f?", "308"),
         {{"HTTP/1.1 302\r\nLocation: /g\r\n" + goodLength + "\r\n" + goodPage}}});
    expectGoodPage(runProgram());
    ASSERT_EQ(server.finish().size(), 1U);
    EXPECT_EQ(server.finish().front().requests,
              (Requests{firstRequest, request("/a?x=1"), request("/b"), request("/"),
                        request("//d/e"), request("/f")}));
}

TEST(Fetch, ConnectsAnewWhenTheConnectionCannotServeAgain) {
    const std::string head = "HTTP/1.1 302\r\nLocation: /a\r\n";
    const std::pair<const char*, Reply> cases[] = {
        {"announced close", {{head + "Connection: close\r\nContent-Length: 0\r\n\r\n"}}},
        {"body read to the end", {{head + "\r\nmoved"}, Then::close}},
        {"trailer lines", {{head + "Transfer-Encoding: chunked\r\n\r\n0\r\nSum: 1\r\n\r\n"}}},
        {"port written differently", redirect("https://" SCRAPER_HOST ":443/")},
        {"scheme written differently", redirect("HTTPS://" SCRAPER_HOST "/")},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Server server({reply, ok(goodPage)});
        expectGoodPage(runProgram());
        EXPECT_EQ(server.finish().size(), 2U);
    }
}

TEST(Fetch, FollowsARedirectToPlainHttp) {
    const struct {
        std::string host;
        Site site;
    } cases[] = {
        {"localhost", plainSite},
        {"[::1]:65535", {"::1", "65535", ""}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.host);
        Server first({redirect("http://" + row.host + "/a")});
        Server second({{{status200 + "\r\n", goodPage}, Then::close}}, row.site);
        expectGoodPage(runProgram());
        EXPECT_TRUE(first.finish().at(0).endedWithNotification);
        EXPECT_EQ(second.finish().at(0).requests, Requests{request("/a", row.host)});
    }
}

TEST(Fetch, RedirectsThatLeadNowhere) {
    const std::string portRange = " notin 0 .. 65535 [RangeFailure]";
    const std::pair<const char*, std::string> cases[] = {
        {"?page=3", "No uri scheme supplied. [InvalidValueFailure]"},
        {"https://localhost:4a/", "invalid integer: 4a [InvalidValueFailure]"},
        {"https://localhost:65979/", "value out of range: 65979" + portRange},
        {"https://localhost:-1/", "value out of range: -1" + portRange},
        {"https://localhost:18446744073709552059/",
         "value out of range: 18446744073709552059" + portRange},
        {"https://localhost:444/", "Connection refused [SystemCallFailure]"},
        {"https://unknown.example/",
         "Additional info: Name or service not known [SystemCallFailure]"},
    };
    for (const auto& [location, failure] : cases) {
        SCOPED_TRACE(location);
        expectFailure(runAgainst({redirect(location)}), failure);
    }
}

TEST(Fetch, TriesTheAddressesOfAHostInTurn) {
    const Server server({ok(goodPage)}, {.address = "127.0.0.3"});
    expectGoodPage(runProgram("printf '%s " SCRAPER_HOST "\\n' ::1 127.0.0.1 127.0.0.3 >several\n"
                              "mount --bind several /etc/hosts; export RESOLV_MULTI=on"));
}

}  // namespace
