/*
 * Shared argument handling for the module commands: parse sorts the arguments into words, flags
 * and values, and the helpers turn single texts into sizes or lists. parse knows just the names
 * its caller passes and does not check the values. parseSize fails silently with nullopt, which
 * leaves the message to the caller.
 */
#include "cli/command_args.h"

#include <cmath>
#include <ostream>

#include "cli/console_language.h"
#include "cli/help_text.h"
#include "core/utils/ascii_text.h"

namespace kelvane {

std::optional<std::string> CommandArgs::value(std::string_view name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<CommandArgs> CommandArgs::parse(std::span<const std::string> args, std::set<std::string_view> flags,
                                              std::set<std::string_view> valued, std::ostream& err) {
    CommandArgs parsed;
    for (const std::string& arg : args) {
        std::string_view text(arg);
        // A lone "-" is kept as a plain word.
        if (!text.starts_with("-") || text == "-") {
            parsed.words.push_back(arg);
            continue;
        }
        if (flags.contains(text)) {
            parsed.flags.insert(arg);
            continue;
        }
        auto equals = text.find('=');
        // The first "=" splits, so "--name=a=b" has the value "a=b", and a repeated option keeps
        // its last value. A valued option without "=" and a flag with one both fall through to the
        // error.
        if (equals != std::string_view::npos && valued.contains(text.substr(0, equals))) {
            parsed.values[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
            continue;
        }
        err << consoleText("console.unknown-option", {{"option", arg}}) << '\n';
        printHelp(err);
        err.flush();
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::int64_t> parseSize(std::string_view text) {
    text = trimAscii(text);
    std::size_t digits = 0;
    while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == '.')) ++digits;
    std::string number(text.substr(0, digits));
    std::string unit = toLowerAscii(trimAscii(text.substr(digits)));
    // Stricter than stod, which would read "1.2.3" as 1.2. ".5" and "5." are refused too, and "-1"
    // fails because its sign leaves number empty.
    if (number.empty() || number.front() == '.' || number.back() == '.' || number.find('.') != number.rfind('.'))
        return std::nullopt;
    // "kb" becomes "k", while a lone "b" stays. "1.5G" ends as 1.5 * 1073741824 = 1610612736.
    if (unit.size() == 2 && unit[1] == 'b') unit.pop_back();
    static const std::map<std::string, double> kUnits = {{"", 1.0},
                                                         {"b", 1.0},
                                                         {"k", 1024.0},
                                                         {"m", 1024.0 * 1024},
                                                         {"g", 1024.0 * 1024 * 1024},
                                                         {"t", 1024.0 * 1024 * 1024 * 1024}};
    auto factor = kUnits.find(unit);
    if (factor == kUnits.end()) return std::nullopt;
    double bytes = std::stod(number) * factor->second;
    // Stays below the int64 limit of about 9.22e18, so the llround result fits.
    if (!std::isfinite(bytes) || bytes >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(bytes));
}

std::vector<std::string> splitList(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    // Text without a separator gives one piece; empty or blank text gives an empty vector.
    while (true) {
        auto cut = text.find_first_of(separators);
        auto piece = trimAscii(text.substr(0, cut));
        if (!piece.empty()) pieces.emplace_back(piece);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return pieces;
}

int usageError(std::ostream& err, const std::string& message) {
    err << consoleText("console.usage-error", {{"message", message}}) << '\n';
    err.flush();
    return 64;
}

}  // namespace kelvane
