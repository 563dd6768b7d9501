/*
 * Starts the binary in the sandbox through a shell and collects what it leaves behind.
 * `startProgram` sends both output streams to files there, and `waitFor` reads them once the
 * process has ended. The file names are fixed, so a second start overwrites the output of the
 * first. The remaining functions build pages and check outcomes.
 */
#include "tests/program/program.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support.h"

namespace {

// A file that cannot be opened gives an empty string.
std::string contentOf(const std::string& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    return content.str();
}

}  // namespace

pid_t startProgram(const std::string& shellSetup) {
    // With `set -e` a failing setup command ends the shell, so the program does not run in the
    // wrong surroundings. The redirection comes before the setup, which can therefore replace it.
    const std::string script =
        "set -e; ulimit -c 0; cd \"$SANDBOX\"; exec >out 2>err\n" + shellSetup + "\nexec \"$0\"";
    // The tests ignore SIGPIPE, and the program must not get that for free.
    const std::array<const char*, 9> command{"env", "--default-signal", "unshare", "-m",   "bash",
                                             "-c",  script.c_str(),     PROGRAM,   nullptr};
    pid_t program = 0;
    if (posix_spawnp(&program, command.front(), nullptr, nullptr,
                     const_cast<char* const*>(command.data()), environ) != 0) {
        throw std::runtime_error("cannot start the program");
    }
    // Each command in the chain execs the next, so this is also the id of the program itself, and
    // a signal sent to it arrives there.
    return program;
}

Outcome waitFor(pid_t program) {
    int status = 0;
    waitpid(program, &status, 0);
    return {contentOf(sandboxFile("out")), contentOf(sandboxFile("err")),
            WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status)};
}

Outcome runProgram(const std::string& shellSetup) {
    return waitFor(startProgram(shellSetup));
}

Outcome runAgainst(std::vector<Reply> replies, const std::string& shellSetup) {
    // It lives until the outcome is complete, and its destructor then stops the thread.
    const Server server(std::move(replies));
    return runProgram(shellSetup);
}

std::string pageWith(const std::string& json) {
    return "<html><script type=\"application/json\">" + json + "</script></html>";
}

std::string walkIn(const Outcome& outcome) {
    const std::size_t found = outcome.out.find(traceEnd);
    return found == std::string::npos ? "(the trace did not end)"
                                      : outcome.out.substr(found + traceEnd.size());
}

void expectGoodPage(const Outcome& outcome) {
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(walkIn(outcome), "|H-arrived\nchilds: \n");
    EXPECT_EQ(outcome.exitStatus, 0);
}

void expectFailure(const Outcome& outcome, const std::string& failure) {
    EXPECT_EQ(failureIn(outcome.err), failure);
    EXPECT_EQ(outcome.exitStatus, 1);
}
