#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The six junk categories. The order is the order they are listed in
// everywhere: help, reports, the junk page.
enum class JunkCategoryType { tempFiles, browserCache, windowsLogs, thumbnailCache, recycleBin, dnsCache };

inline constexpr std::array<JunkCategoryType, 6> kAllJunkCategories = {
    JunkCategoryType::tempFiles,      JunkCategoryType::browserCache, JunkCategoryType::windowsLogs,
    JunkCategoryType::thumbnailCache, JunkCategoryType::recycleBin,   JunkCategoryType::dnsCache,
};

// The id the command line uses ("temp", "browser-cache", ...).
std::string_view cliId(JunkCategoryType type);
std::optional<JunkCategoryType> junkCategoryFromCliId(std::string_view id);
// Keys of the category's name and description in the text tables.
std::string nameKey(JunkCategoryType type);
std::string descriptionKey(JunkCategoryType type);
// "JunkCategoryType.tempFiles" and so on, for log lines.
std::string toString(JunkCategoryType type);

}  // namespace kelvane
