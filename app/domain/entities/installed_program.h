#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// One entry of an Uninstall registry key, as the inventory read it.
struct InstalledProgram {
    std::string name;                        // "DisplayName" as stored, never empty (may be blanks)
    std::optional<std::string> publisher{};  // as stored, may be ""
    // Lower case, backslashes, no trailing backslash; never "".
    std::optional<std::string> installLocation{};
    std::string keyPath{};                           // display path of the entry's key, e.g. HKLM\SOFTWARE\...\{GUID}
    std::optional<std::string> uninstallString{};    // trimmed, never ""
    std::optional<std::string> displayVersion{};     // trimmed, never ""
    std::optional<std::string> installDate{};        // trimmed, never ""; YYYYMMDD when well formed
    std::optional<std::uint32_t> estimatedSizeKb{};  // never 0

    // The loose keys the residue scanners match against (may be "").
    std::string matchKey() const { return normalize(name); }
    std::optional<std::string> publisherKey() const;
    // installDate as a local calendar date; days past a month's end roll over.
    std::optional<std::chrono::local_days> installDateTime() const;
    std::optional<std::int64_t> sizeBytes() const;

    // Lower case, then only 0-9 and a-z kept: "Foo Bar, Inc." is "foobarinc".
    static std::string normalize(std::string_view text);
};

}  // namespace kelvane
