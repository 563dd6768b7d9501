// Running the shipped binary, and what the tests expect of every run.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/program/server.h"

struct Outcome {
    std::string out;
    std::string err;
    int exitStatus;  ///< Minus the signal's number, if one ended the process.
};

/// Starts the program, one at a time. `shellSetup` is run before it by the same shell, in a mount
/// namespace of its own, to change its surroundings.
pid_t startProgram(const std::string& shellSetup = "");
Outcome waitFor(pid_t program);

Outcome runProgram(const std::string& shellSetup = "");
Outcome runAgainst(std::vector<Reply> replies, const std::string& shellSetup = "");

/// A page that holds nothing but the JSON text, where the second rule finds it.
std::string pageWith(const std::string& json);

/// All that is printed before the fetch.
inline const std::string progressLines =
    "URL:\ngiven url is: https://" SCRAPER_HOST "/immobilien/marktplatz/lenzburg/mieten?page=2\n";

/// The last line of the run trace.
inline const std::string traceEnd = "No html_tag specified, return whole context as string\n";

/// A small page that is read and walked without failure.
inline const std::string goodPage = pageWith(R"({"arrived":{}})");

/// The output after the run trace.
std::string walkIn(const Outcome& outcome);

/// Expects a clean run over `goodPage`.
void expectGoodPage(const Outcome& outcome);

/// Expects exit status 1 and a failure report that ends in this "message [kind]".
void expectFailure(const Outcome& outcome, const std::string& failure);
