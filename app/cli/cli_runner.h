#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/junk_scan.h"

namespace kelvane {

// The console side of the executable: the first argument picks a command,
// which runs to its end and yields the process exit code. Streams are
// injected so tests can run commands in-process.
class CliRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitDeclined = 1;
    static constexpr int kExitUsage = 64;
    static constexpr int kExitInterrupted = 130;  // Ctrl+C, as a shell reports SIGINT

    // Without a factory the commands use the real scanners of this platform.
    // The commands speak `languageCode` ("zh" or "en").
    CliRunner(std::ostream& out, std::ostream& err, std::istream& in, JunkScannerFactory scanners = {},
              std::string languageCode = "en");

    // An exit code when `args` named a console command; nullopt for windowed mode.
    std::optional<int> tryRunCli(const std::vector<std::string>& args);

private:
    std::optional<int> _run(const std::vector<std::string>& args);

    JunkScannerFactory _scanners;
    std::string _languageCode;
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
