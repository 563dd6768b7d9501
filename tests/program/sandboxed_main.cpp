// The whole-program tests listen on port 443 and change the hosts file and the trust store, so
// however they are started, they first move into the sandbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

bool isInSandbox() {
    const char* const folder = std::getenv("SANDBOX");
    std::error_code missing;
    return folder != nullptr && std::filesystem::equivalent(
                                    "/etc/hosts", std::filesystem::path(folder) / "hosts", missing);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> command{SOURCE_FOLDER "/scripts/sandbox", BUILD_FOLDER};
    command.insert(command.end(), argv, argv + argc + 1);

    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests) && !isInSandbox()) {
        execv(command.front(), const_cast<char* const*>(command.data()));
        std::perror(command.front());
        return EXIT_FAILURE;
    }
    std::signal(SIGPIPE, SIG_IGN);
    return RUN_ALL_TESTS();
}
