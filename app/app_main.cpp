#include "app_main.h"

#include <exception>
#include <iostream>

#include "cli/cli_runner.h"
#include "cli/console_language.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/services/removal_history.h"

namespace kelvane {

int appMain(const std::vector<std::string>& args, const WindowedMode& windowedMode) {
    try {
        // The first read settles portable mode before any command runs, so the
        // console and the window agree on the data directory.
        // Every removal from here on, by the console or the window, is
        // written to the history in the data directory.
        RemovalHistory::install(std::make_shared<RemovalHistory>(joinPath(AppPaths::dataDir(), "history.jsonl")));

        std::optional<int> code;
        if (!args.empty()) {
            CliRunner cli(std::cout, std::cerr, std::cin, {}, settingsLanguage());
            code = cli.tryRunCli(args);
        }
        if (code) {
            std::cout.flush();
            std::cerr.flush();
            return *code;
        }
        return windowedMode(args);
    } catch (const std::exception& e) {
        AppLogger::error("unhandled error", std::string(e.what()), "App");
        std::cerr << consoleText("console.unexpected", {{"error", e.what()}}) << '\n';
        return 70;
    }
}

}  // namespace kelvane
