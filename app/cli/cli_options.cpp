/*
 * Reads the words after a command in one left-to-right pass: switches set a flag, prefixed options
 * keep the text after the equals sign. The first word that fits neither form ends the pass, so a
 * caller gets the complete options or none.
 */
#include "cli/cli_options.h"

#include <ostream>
#include <string_view>

#include "cli/console_language.h"
#include "cli/help_text.h"
#include "core/utils/ascii_text.h"

namespace kelvane {
namespace {

constexpr std::string_view kCategoryPrefix = "--category=";
constexpr std::string_view kPlanPrefix = "--plan=";

}  // namespace

std::optional<CliOptions> CliOptions::parse(std::span<const std::string> args, std::ostream& err) {
    CliOptions options;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--yes" || arg == "-y") {
            options.yes = true;
        } else if (std::string_view(arg).starts_with(kPlanPrefix)) {
            options.plan = arg.substr(kPlanPrefix.size());
        } else if (std::string_view(arg).starts_with(kCategoryPrefix)) {
            // "a, b,,c" gives "a", "b" and "c". A repeated option adds to the list, whereas a
            // later --plan= replaces the earlier one.
            std::string_view list = std::string_view(arg).substr(kCategoryPrefix.size());
            while (true) {
                auto comma = list.find(',');
                auto piece = trimAscii(list.substr(0, comma));
                if (!piece.empty()) options.categories.emplace_back(piece);
                // Must come before remove_prefix: npos + 1 wraps to 0 and the loop would never
                // end.
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
        } else {
            err << consoleText("console.unknown-option", {{"option", arg}}) << '\n';
            printHelp(err);
            err.flush();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace kelvane
