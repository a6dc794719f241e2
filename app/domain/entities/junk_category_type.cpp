/*
 * Maps junk categories to their texts through one table, from which the command-line ids,
 * text-table keys and log names are all built. Changing a cliId thus also moves the name and
 * description keys.
 */
#include "domain/entities/junk_category_type.h"

namespace kelvane {
namespace {

struct CategoryIds {
    std::string_view member;
    std::string_view cliId;
};

// Rows must follow the enum's order, because ids() uses the enum value as an unchecked index.
constexpr CategoryIds kIds[] = {
    {"tempFiles", "temp"},           {"browserCache", "browser-cache"},
    {"windowsLogs", "windows-logs"}, {"thumbnailCache", "thumbnail-cache"},
    {"recycleBin", "recycle-bin"},   {"dnsCache", "dns-cache"},
};

const CategoryIds& ids(JunkCategoryType type) { return kIds[static_cast<size_t>(type)]; }

}  // namespace

std::string_view cliId(JunkCategoryType type) { return ids(type).cliId; }

std::optional<JunkCategoryType> junkCategoryFromCliId(std::string_view id) {
    for (JunkCategoryType type : kAllJunkCategories) {
        if (cliId(type) == id) return type;
    }
    return std::nullopt;
}

// For browserCache this gives "junk.browser-cache.name".
std::string nameKey(JunkCategoryType type) { return "junk." + std::string(cliId(type)) + ".name"; }

std::string descriptionKey(JunkCategoryType type) { return "junk." + std::string(cliId(type)) + ".description"; }

std::string toString(JunkCategoryType type) { return "JunkCategoryType." + std::string(ids(type).member); }

}  // namespace kelvane
