#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The arguments after a module command's word: roots and other plain words
// in order, "--name=value" options by name, and bare flags.
struct CommandArgs {
    std::vector<std::string> words;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    bool has(std::string_view flag) const { return flags.contains(flag); }
    std::optional<std::string> value(std::string_view name) const;

    // Splits `args` against the command's own flags ("--json") and valued
    // options ("--min"). Anything else that starts with "-" is reported the
    // way scan and clean report it: the message and the help on `err`.
    static std::optional<CommandArgs> parse(std::span<const std::string> args, std::set<std::string_view> flags,
                                            std::set<std::string_view> valued, std::ostream& err);
};

// "100M", "1.5G", "4096", "2 KB": bytes in the units of the size texts
// (1 K = 1024). None for anything else, negative or too large.
std::optional<std::int64_t> parseSize(std::string_view text);

// "a,b;c" split at commas and semicolons, pieces trimmed, empty ones dropped.
std::vector<std::string> splitList(std::string_view text, std::string_view separators = ",");

// A word the command cannot use: says which and how it is used on `err`, and
// gives 64 as for an unknown option; nothing has been scanned.
int usageError(std::ostream& err, const std::string& message);

}  // namespace kelvane
