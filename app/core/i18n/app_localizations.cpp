/*
 * Finds a key in one index over all the text tables, picks the wording for the instance's language
 * and fills its placeholders. A missing wording falls back from the English singular to general
 * English, then Chinese, then the key.
 */
#include "core/i18n/app_localizations.h"

#include <unordered_map>

#include "core/i18n/text_tables.h"

namespace kelvane {
namespace {

// Built once, on first use from any thread; the tables are constant.
const TextEntry* find(std::string_view key) {
    static const auto* const index = [] {
        // Never deleted, so lookups during program exit still work; emplace keeps the first entry
        // if a key repeats.
        auto* map = new std::unordered_map<std::string_view, const TextEntry*>();
        for (auto table : kTextTables) {
            for (const TextEntry& entry : table()) map->emplace(entry.key, &entry);
        }
        return map;
    }();
    auto it = index->find(key);
    return it == index->end() ? nullptr : it->second;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Searching on after the inserted text stops a value that holds its own placeholder from
    // looping forever.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

bool countIsOne(const AppLocalizations::Params& params) {
    for (const auto& [name, value] : params) {
        if (name == "n") return value == "1";
    }
    return false;
}

}  // namespace

AppLocalizations::AppLocalizations(std::string languageCode) : _languageCode(std::move(languageCode)) {}

std::string_view AppLocalizations::lang() const { return _languageCode.rfind("en", 0) == 0 ? "en" : "zh"; }

std::string AppLocalizations::t(std::string_view key, const Params& params) const {
    const TextEntry* entry = find(key);
    if (!entry) return std::string(key);
    std::string_view chosen = entry->zh;
    if (lang() == "en") chosen = !entry->enOne.empty() && countIsOne(params) ? entry->enOne : entry->en;
    if (chosen.empty()) chosen = entry->zh;
    std::string text(chosen.empty() ? key : chosen);
    // Later parameters also replace inside earlier values: with a = "{b}" and then b = "x", "{a}"
    // becomes "x".
    for (const auto& [name, value] : params) replaceAll(text, "{" + name + "}", value);
    return text;
}

}  // namespace kelvane
