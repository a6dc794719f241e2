#pragma once

#include <span>
#include <string_view>

namespace kelvane {

// One text in both languages. `enOne` is the English form for a count of one
// ("1 item" beside "{n} items"); Chinese needs no such form.
struct TextEntry {
    std::string_view key;
    std::string_view zh;
    std::string_view en;
    std::string_view enOne = {};
};

// The tables, one per area of the program, each in texts/ under its name.
// Keys are unique across all of them.
std::span<const TextEntry> shellTexts();
std::span<const TextEntry> removalTexts();
std::span<const TextEntry> launchTexts();
std::span<const TextEntry> scanTexts();
std::span<const TextEntry> consoleTexts();
std::span<const TextEntry> historyTexts();
std::span<const TextEntry> trustTexts();
std::span<const TextEntry> engineTexts();
std::span<const TextEntry> pageTexts();
std::span<const TextEntry> junkPageTexts();
std::span<const TextEntry> residuePageTexts();
std::span<const TextEntry> filePageTexts();
std::span<const TextEntry> startupPageTexts();
std::span<const TextEntry> diskPageTexts();
std::span<const TextEntry> programsPageTexts();
std::span<const TextEntry> settingsPageTexts();
std::span<const TextEntry> lookTexts();
std::span<const TextEntry> scanGapsTexts();
std::span<const TextEntry> cleanStopTexts();
std::span<const TextEntry> restoreGapTexts();
std::span<const TextEntry> restoreStopTexts();

// Every table, in a fixed order; a new table is added here.
inline std::span<const TextEntry> (*const kTextTables[])() = {
    shellTexts,       removalTexts,    launchTexts,       scanTexts,         consoleTexts,     historyTexts,
    trustTexts,       engineTexts,     pageTexts,         junkPageTexts,     residuePageTexts, filePageTexts,
    startupPageTexts, diskPageTexts,   programsPageTexts, settingsPageTexts, lookTexts,        scanGapsTexts,
    cleanStopTexts,   restoreGapTexts, restoreStopTexts,
};

}  // namespace kelvane
