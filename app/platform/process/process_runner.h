#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvane::platform {

struct ProcessResult {
    // Set when the program could not be started at all (the OS message);
    // the other fields are then meaningless.
    std::optional<std::string> startError;
    int exitCode = 0;
    std::string output;  // standard output and error together, as written
};

// Starts a program directly, never through a shell, so no argument can turn
// into a second command. Abstract so tests can stand in for system tools
// whose outcome they need to choose.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Runs `program` (a path, or a name looked up in PATH) with `args`,
    // waits for it to end and collects its output. Its standard input is
    // empty and, on Windows, it gets no console window of its own.
    virtual ProcessResult run(const std::string& program, const std::vector<std::string>& args) = 0;

    // The Windows command line for `argv`, quoted so the C runtime's
    // argument splitting (CommandLineToArgvW) gives `argv` back unchanged.
    static std::string windowsCommandLine(const std::vector<std::string>& argv);
};

ProcessRunner& realProcessRunner();

}  // namespace kelvane::platform
