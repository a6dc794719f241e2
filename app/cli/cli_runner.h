#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

// Parsed options of `scan` and `clean`. An empty category list means all.
struct CliOptions {
    bool json = false;
    bool yes = false;
    std::vector<std::string> categories;
};

// The console side of the executable: the first argument picks a command,
// which runs to its end and yields the process exit code. Streams are
// injected so tests can run commands in-process.
class CliRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitDeclined = 1;
    static constexpr int kExitUsage = 64;

    CliRunner(std::ostream& out, std::ostream& err, std::istream& in);

    // An exit code when `args` named a console command; nullopt for windowed mode.
    std::optional<int> tryRunCli(const std::vector<std::string>& args);

    static void _printHelp(std::ostream& sink);
    std::optional<CliOptions> _parseOptions(std::span<const std::string> args);
    int _runScan(std::span<const std::string> args);
    int _runClean(std::span<const std::string> args);

private:
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
