/*
 * Runs the program against local servers and checks how it sets up, trusts and ends a TLS
 * connection. A test makes the certificates it needs, starts a server with a scripted reply, runs
 * the program, and then compares its output, failure report and exit status. Where the server's
 * own view matters, finish() hands over what it recorded, so it is called after the run. The later
 * tests change the program's surroundings instead: the CA files under /etc, the environment or the
 * TLS library itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/program/program.h"
#include "tests/support.h"

namespace {

using namespace std::string_literals;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;

// The whole text that expectFailure compares. The first table below spells the same message as a
// pattern, with its dots and brackets escaped.
const std::string mismatch = "SSL Certificate check failed. [TlsFailure]";

/// Covers /etc with an empty one, but for what name resolution needs.
const std::string emptyEtc = "mount -t tmpfs etc /etc; cp hosts nsswitch.conf /etc\n";

TEST(Tls, FailedHandshakesArePassedOnWithoutARequest) {
    // This certificate carries the right host name, so only the missing trust can make its row
    // fail. The next one names other.example alone, so its row must get as far as the name check.
    makeCertificate("untrusted " SCRAPER_HOST);
    makeCertificate("other other.example DNS:other.example");
    // An empty certificate makes the server answer without TLS, so the reply's bytes reach the
    // client's handshake as they are. The close notification contains zero bytes and needs the s
    // suffix, as a plain literal would end at the first of them.
    const struct {
        const char* name;
        const char* certificate;
        Reply reply;
        // A regular expression for the complete failure text, since MatchesRegex, unlike
        // ContainsRegex, accepts no text before or after it.
        const char* failure;
    } cases[] = {
        {"untrusted", "untrusted", ok(goodPage),
         R"(error:.*certificate verify failed \[TlsFailure\])"},
        {"for another host", "other", ok(goodPage),
         R"(SSL Certificate check failed\. \[TlsFailure\])"},
        {"no TLS at all", "", ok(goodPage), R"(error:.* \[TlsFailure\])"},
        {"close notification",
         "",
         {{"\x15\x03\x03\x00\x02\x01\x00"s}},
         R"(TLS/SSL connection failed to initiate, socket closed prematurely\. \[TlsFailure\])"},
        {"reset",
         "",
         {{}, Then::reset},
         "Connection reset by peer\nAdditional info: IO error has occurred in the BIO layer "
         R"(\[SystemCallFailure\])"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Server server({row.reply}, {.certificate = row.certificate});
        const Outcome outcome = runProgram();
        EXPECT_THAT(failureIn(outcome.err), MatchesRegex(row.failure));
        // The block of the second raise must end with openConnection and stand directly before the
        // error line, which shows where the failure was caught and passed on.
        EXPECT_THAT(outcome.err,
                    ContainsRegex("\n\\[\\[reraised from:\nmain.*openConnection\n]]\nError"));
        EXPECT_EQ(outcome.exitStatus, 1);
        // A request sent in spite of the failed handshake would show up here. An empty list of
        // requests passes too.
        EXPECT_THAT(server.finish().at(0).requests,
                    testing::Each(testing::Not(HasSubstr("GET /"))));
    }
}

TEST(Tls, CommonNameCountsBesideTheAlternativeNames) {
    // The alternative name covers only other.example, so the good page can come only from a match
    // on the common name.
    makeCertificate("common " SCRAPER_HOST " DNS:other.example");
    const Server server({ok(goodPage)}, {.certificate = "common"});
    expectGoodPage(runProgram());
}

TEST(Tls, AnAddressIsMatchedAgainstTheCertificateButNotSentAsServerName) {
    makeCertificate("addresses addresses IP:127.0.0.2,IP:::1");
    const struct {
        const char* url;
        const char* address;
        bool matches;
    } cases[] = {
        {"https://127.0.0.2/", "127.0.0.2", true},
        {"https://[::1]/", "::1", true},
        {"https://127.0.0.3/", "127.0.0.3", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.url);
        // The server for the redirect's target must be listening before the program runs and
        // follows the redirect to it.
        Server server({ok(goodPage)}, {.address = row.address, .certificate = "addresses"});
        const Outcome outcome = runAgainst({redirect(row.url)});
        if (row.matches) {
            expectGoodPage(outcome);
        } else {
            expectFailure(outcome, mismatch);
        }
        // Checked for the mismatching row as well: the client offers a server name during the
        // handshake, before the outcome is known.
        EXPECT_EQ(server.finish().at(0).serverName, "");
    }
}

TEST(Tls, AStreamThatBreaksOffIsNotTheEndOfTheBody) {
    // The reply states no length, so only the end of the connection could end its body. An end
    // without a TLS close notification may be a truncation and must not pass for a complete page.
    const Outcome outcome = runAgainst({{{"HTTP/1.0 200 OK\r\n\r\n" + goodPage}, Then::breakOff}});
    EXPECT_THAT(failureIn(outcome.err), MatchesRegex(R"(error:.*unexpected eof.* \[TlsFailure\])"));
    EXPECT_EQ(outcome.exitStatus, 1);
}

TEST(Tls, APeerThatHasGoneDoesNotSpoilACompleteResponse) {
    // The same complete reply is followed by each kind of ending; what happens to the connection
    // after the last byte must not change the result.
    for (const Then then : {Then::close, Then::breakOff, Then::reset}) {
        expectGoodPage(runAgainst({{ok(goodPage).pieces, then}}));
    }
}

TEST(Tls, TheFirstCaLocationThatLoadsIsUsed) {
    makeCertificate("stranger stranger");
    const std::string put = R"sh(put() { install -D "$1" "/etc/$2"; }; )sh";
    // In each row bundle.crt lies where the search should stop and stranger.pem where it should
    // not get to. Taking the wrong one would fail the verification, so a good page proves the
    // choice. The file hosts holds no certificate and stands for one that does not load.
    const std::pair<const char*, const char*> cases[] = {
        {"second before third",
         "put bundle.crt ssl/ca-bundle.pem; put stranger.pem pki/tls/certs/ca-bundle.crt"},
        {"third after two that do not load",
         "put hosts ssl/certs/ca-certificates.crt; mkdir /etc/ssl/ca-bundle.pem\n"
         "put bundle.crt pki/tls/certs/ca-bundle.crt; put stranger.pem pki/tls/certs/a"},
        {"directory of hashed names",
         "put stranger.pem pki/tls/certs/0\n"
         "put bundle.crt pki/tls/certs/$(openssl x509 -hash -noout -in bundle.crt).0"},
        {"first file of a directory that loads and is not hidden",
         "put stranger.pem pki/tls/certs/c; put bundle.crt pki/tls/certs/b\n"
         "put hosts pki/tls/certs/a; put stranger.pem pki/tls/certs/.hidden"},
    };
    for (const auto& [name, setup] : cases) {
        SCOPED_TRACE(name);
        // The mount comes first, because it would hide whatever had been put into /etc before it.
        // The definition of put ends without a line break, so the row's commands follow on its
        // line.
        expectGoodPage(runAgainst({ok(goodPage)}, emptyEtc + put + setup));
    }
}

TEST(Tls, WithoutCaCertificatesNothingIsPrintedWhateverTheEnvironmentOffers) {
    // The variable points OpenSSL's default lookup at the bundle that works in the test above, so
    // a printed page would mean that the environment had been followed.
    const Outcome outcome =
        runAgainst({ok(goodPage)}, emptyEtc + "export SSL_CERT_FILE=bundle.crt");
    expectFailure(outcome, "No SSL/TLS CA certificates found. [InputOutputFailure]");
    EXPECT_EQ(outcome.out, "");
}

TEST(Tls, ABrokenLibraryEndsTheRunBeforeAnyOutput) {
    // The copy of /dev/null is an empty file, which the dynamic loader rejects. The other library
    // does load, and the run must then end with an assertion.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/null", "Error: the TLS library cannot be loaded: "},
        {REFUSING_TLS_LIBRARY, "[AssertionFailure]\n"},
    };
    for (const auto& [library, message] : cases) {
        // LD_LIBRARY_PATH puts the working directory ahead of the system's library directories, so
        // the copy is found under the name libssl.so.3 in place of the real library.
        const Outcome outcome =
            runProgram("cp '"s + library + "' libssl.so.3; export LD_LIBRARY_PATH=$PWD");
        EXPECT_THAT(outcome.err, HasSubstr(message));
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.exitStatus, 1);
    }
}

}  // namespace
