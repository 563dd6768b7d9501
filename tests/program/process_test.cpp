/*
 * Checks how the program reports and ends when its surroundings fail it: a signal, output that
 * cannot be written, a closed standard output or too little memory. Most of these are made by a
 * shell setup that `startProgram` runs before the shell turns into the program. The page served
 * decides how far the run gets and so which write meets the trouble.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "tests/program/program.h"
#include "tests/support.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;

TEST(Process, AStrippedBinaryReportsTheActiveCalls) {
    // The setup execs the stripped copy itself, so the exec that `startProgram` appends is not
    // reached. `$0` is the path of the program.
    const Outcome outcome = runAgainst({ok("<p>")}, R"(strip -o stripped "$0"; exec ./stripped)");
    EXPECT_THAT(outcome.err, MatchesRegex("main.cpp\\([0-9]+\\) +main\n"
                                          "main.cpp\\([0-9]+\\) +run\n"
                                          "main.cpp\\([0-9]+\\) +scrapeStartPage\n"
                                          "Error: unhandled exception: index out of [^\n]*\n"));
}

TEST(Process, ASignalIsReportedAndEndsTheProcess) {
    const std::pair<int, const char*> signals[] = {{SIGINT, "SIGINT"},   {SIGSEGV, "SIGSEGV"},
                                                   {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
                                                   {SIGILL, "SIGILL"},   {SIGBUS, "SIGBUS"}};
    for (const auto& [number, name] : signals) {
        Server server({});
        const pid_t program = startProgram();
        // With no replies the server stays silent, which holds the program in `fetchBody`. A
        // signal sent before the request could still hit the shell or an earlier call.
        server.waitForRequest();
        kill(program, number);
        const Outcome outcome = waitFor(program);
        EXPECT_EQ(outcome.exitStatus, -number);
        EXPECT_THAT(outcome.err,
                    ContainsRegex("\nplatform/net/http_client.cpp\\([0-9]+\\) fetchBody\n"));
        EXPECT_THAT(outcome.err, HasSubstr(name));
    }
}

TEST(Process, LostOutputIsAFailureWithTheErrorOfTheWrite) {
    const std::string full = "errno: 28 `No space left on device` [InputOutputFailure]";
    // A failed line print is not reported at once. The object makes a plain write in `do_loop`,
    // which reports the loss, while `[1]` leads to line prints only, so the loss comes out in
    // `finishOutput`.
    const struct {
        const char* name;
        // In bash `ulimit -f 2` allows 2048 bytes, which the member name alone uses up. SIGXFSZ
        // has to be ignored, or it would end the process before the write could fail. Waiting for
        // `true` makes sure that the pipe has no reader left.
        const char* setup;
        std::string json;
        std::string failure;
        const char* reportedBy;
    } cases[] = {
        {"the next plain write", "exec >/dev/full", R"({"a":{}})", full, "do_loop"},
        {"only line prints", "exec >/dev/full", "[1]", full, "finishOutput"},
        {"the last flush", "trap '' XFSZ; ulimit -f 2",
         R"({"a":{")" + repeated("b", 2048) + "\":1}}",
         "errno: 27 `File too large` [InputOutputFailure]", "finishOutput"},
        {"the reader has gone", "exec > >(true); wait $!", R"({"a":{}})",
         "errno: 32 `Broken pipe` [InputOutputFailure]", "do_loop"},
        {"another failure comes first", "exec >/dev/full", "[",
         "input(1, 1) Error: { expected [JsonSyntaxError]", "parseJson"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Outcome outcome =
            runAgainst({{ok(pageWith(row.json)).pieces, Then::reset}}, row.setup);
        expectFailure(outcome, row.failure);
        EXPECT_THAT(outcome.err, HasSubstr(row.reportedBy));
    }
}

TEST(Process, OutputDoesNotGoToTheServerWhenStandardOutputIsClosed) {
    Server server({ok(goodPage)});
    // Standard input stays open, so descriptor 1 is the lowest free one and the next to be handed
    // out. A connection that got it would receive the printed text.
    expectFailure(runProgram("exec </dev/null >&-"),
                  "errno: 9 `Bad file descriptor` [InputOutputFailure]");
    EXPECT_TRUE(server.finish().at(0).endedWithNotification);
}

TEST(Process, ALinePrintIsOneWriteAndTakesPendingPlainWritesAlong) {
    std::array<int, 2> ends{};  // Of a socket that keeps each write apart.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends.data()), 0);
    runAgainst({ok(pageWith(R"({"a":{"b":[1]}})"))}, "exec >&" + std::to_string(ends[1]));
    // While this copy of the writing end is open, the loop below would block after the last
    // message instead of reading the end.
    close(ends[1]);
    const Socket reader(ends[0]);

    std::vector<std::string> writes;
    std::array<char, 1000> bytes{};
    for (ssize_t size = 0; (size = read(reader.descriptor(), bytes.data(), bytes.size())) > 0;) {
        writes.emplace_back(bytes.data(), static_cast<std::size_t>(size));
    }
    // With fewer writes, `end() - 5` would point before the start of the vector.
    ASSERT_GE(writes.size(), 5U);
    EXPECT_THAT(std::vector(writes.end() - 5, writes.end()),
                testing::ElementsAre("|H-a\nchilds: \n", ", b [JArray] \nArray Elements: @[1]\n",
                                     "Array Length1\n", "WWWWWWWWWWWWWWW\n",
                                     "array_node_len: 0 ,subkind: JIntmainkind: JArray\n"));
}

// ASan can neither start under a memory limit nor leave a failed allocation to the program.
#ifndef __SANITIZE_ADDRESS__
TEST(Process, ExhaustedMemoryIsReported) {
    // The limit is in KiB, about 100 MB. The body of 16 MB fits, and memory has to run out before
    // the first rule prints anything.
    const Outcome outcome = runAgainst({ok(repeated("<br>", 4'000'000))}, "ulimit -v 100000");
    EXPECT_EQ(outcome.err, "out of memory\n");
    EXPECT_EQ(outcome.out, progressLines);
    EXPECT_EQ(outcome.exitStatus, 1);
}
#endif

}  // namespace
