/*
 * Checks the wording of failures: the report with its lists of calls, the index messages and the
 * system call messages. Call objects mark the active calls for as long as they live, fail and
 * passOn each add a list to the report, and failureOf cuts out the final message.
 */
#include "platform/runtime/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "tests/support.h"

namespace {

TEST(Failure, ReportListsTheActiveCallsOldestFirstAndWhereItWasPassedOn) {
    // Stays alive through both raises and therefore appears in both lists.
    const Call outer({"a.cpp", 7, "outer"});
    try {
        try {
            { const Call finished({"b.cpp", 1, "finished"}); }
            const Call inner({"a/very/long/file/name.cpp", 10, "inner"});
            fail(FailureKind::tls, "it broke", {"a/very/long/file/name.cpp", 12, "inner"});
        } catch (const Failure& failure) {
            // Unwinding has destroyed inner by the time the handler runs, which is why the second
            // list holds only outer and cleaner.
            passOn(failure, {"c.cpp", 30, "cleaner"});
        }
    } catch (const Failure& failure) {
        EXPECT_EQ(failureReport(failure),
                  "a.cpp(7)                 outer\n"
                  "a/very/long/file/name.cpp(12) inner\n"
                  "[[reraised from:\n"
                  "a.cpp(7)                 outer\n"
                  "c.cpp(30)                cleaner\n"
                  "]]\n"
                  "Error: unhandled exception: it broke [TlsFailure]\n");
    }
}

TEST(Failure, IndexOutsideTheList) {
    std::vector<int> list;
    EXPECT_EQ(failureOf([&] { itemAt(list, 0); }),
              "index out of bounds, the container is empty [IndexError]");
    list = {5, 6};
    EXPECT_EQ(failureOf([&] { itemAt(list, 2); }), "index 2 not in 0 .. 1 [IndexError]");
    // Comparing addresses shows that itemAt returns the element itself and not a copy.
    EXPECT_EQ(&itemAt(list, 1), &list.back());
}

TEST(Failure, SystemCallMessageLeavesOutWhatIsMissing) {
    EXPECT_EQ(failureOf([] { failSystemCall(EPIPE, "more"); }),
              "Broken pipe\nAdditional info: more [SystemCallFailure]");
    EXPECT_EQ(failureOf([] { failSystemCall(EPIPE); }), "Broken pipe [SystemCallFailure]");
    // Error number 0 means that there is no system message, so the additional text stands alone;
    // with neither, a fixed text takes their place.
    EXPECT_EQ(failureOf([] { failSystemCall(0, "more"); }),
              "Additional info: more [SystemCallFailure]");
    EXPECT_EQ(failureOf([] { failSystemCall(0); }), "unknown OS error [SystemCallFailure]");
}

}  // namespace
