/*
 * Checks text lookup and the text tables behind it. A table of cases asks AppLocalizations for
 * texts by language code and key and compares the filled-in result. Two more tests walk the
 * entries of the tables in kTextTables and read the TextEntry fields directly, so a new entry in
 * them is covered without a change here. The last test covers how a language code is resolved.
 */
#include <gtest/gtest.h>

#include "core/i18n/app_localizations.h"

#include <algorithm>
#include <set>

#include "core/i18n/text_tables.h"

namespace kelvane {
namespace {

TEST(AppLocalizations, LooksUpTextsByLanguageCode) {
    struct Case {
        const char* code;
        const char* key;
        AppLocalizations::Params params;
        const char* expected;
    };
    // The rows fix the fallbacks: an unknown or empty code gives Chinese, and an unknown key comes
    // back as the text. Parameters are filled in one after another in the order given, so "App
    // {cmd}" put in for name is filled by the later cmd, while a value of "{n}{n}" is not expanded
    // by its own name. An n of exactly "1" picks the English singular, "11" does not, and a
    // placeholder without a value stays as written.
    const Case cases[] = {
        {"zh", "nav.junk", {}, "垃圾清理"},
        {"en", "nav.junk", {}, "Junk Cleaner"},
        {"en-GB", "nav.settings", {}, "Settings"},
        {"ja", "nav.settings", {}, "设置"},
        {"", "schedule.later", {}, "稍后"},
        {"en", "foo.bar", {{"x", "y"}}, "foo.bar"},
        {"zh", "schedule.reminderBody", {{"days", "3"}}, "距离上次扫描已经过去 3 天，是否立即扫描垃圾？"},
        {"en",
         "schedule.reminderBody",
         {{"days", "3"}, {"n", "3"}},
         "It's been 3 days since the last scan. Run a scan now?"},
        {"en",
         "schedule.reminderBody",
         {{"days", "1"}, {"n", "1"}},
         "It's been 1 day since the last scan. Run a scan now?"},
        {"en", "schedule.reminderBody", {}, "It's been {days} days since the last scan. Run a scan now?"},
        {"en",
         "programs.uninstallBody",
         {{"name", "App {cmd}"}, {"cmd", "x.exe"}},
         "About to launch the uninstaller for App x.exe:\n\nx.exe\n\nThe uninstall wizard will open."},
        {"en", "programs.count", {{"n", "{n}{n}"}}, "{n}{n} programs"},
        {"en", "programs.count", {{"n", "1"}}, "1 program"},
        {"en", "programs.count", {{"n", "11"}}, "11 programs"},
        {"zh", "programs.count", {{"n", "1"}}, "共 1 个程序"},
        {"zh", "settings.portableOff", {}, "未启用：数据保存在 %APPDATA%\\Kelvane"},
        {"zh", "disk.rootHint", {}, "选择一个根目录（如 D:\\）进行 TreeMap 可视化"},
        {"en", "settings.languageEn", {}, "English"},
        {"zh", "settings.languageEn", {}, "English"},
    };
    for (const auto& c : cases) {
        // The rows share one expectation, so the trace tells which of them failed.
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(AppLocalizations(c.code).t(c.key, c.params), c.expected);
    }
}

// A key in two tables would show whichever the index met first; a text
// missing in one language would show the key or the other language.
TEST(AppLocalizations, EveryKeyIsUniqueAndWrittenInBothLanguages) {
    // The set holds views, not copies, so the key text has to outlive the table() call it came
    // from.
    std::set<std::string_view> keys;
    for (auto table : kTextTables) {
        for (const TextEntry& entry : table()) {
            SCOPED_TRACE(std::string(entry.key));
            EXPECT_TRUE(keys.insert(entry.key).second) << "key in two places";
            EXPECT_FALSE(entry.zh.empty());
            EXPECT_FALSE(entry.en.empty());
        }
    }
}

// Collects the distinct names between braces: "{days} of {n}, {days}" gives days and n, so order
// and repeats don't count. A brace that is not closed ends the search.
std::set<std::string> placeholders(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// A value one language leaves out is lost to its readers; English with Han
// characters in it is Chinese shown to an English reader.
TEST(AppLocalizations, BothLanguagesFillTheSameValuesAndEnglishIsEnglish) {
    for (auto table : kTextTables) {
        for (const TextEntry& entry : table()) {
            SCOPED_TRACE(std::string(entry.key));
            EXPECT_EQ(placeholders(entry.zh), placeholders(entry.en));
            if (!entry.enOne.empty()) {
                // The form for one writes the count out as "1": it has the
                // other form's values, less that one.
                const std::set<std::string> one = placeholders(entry.enOne);
                const std::set<std::string> many = placeholders(entry.en);
                // std::includes needs sorted ranges, which std::set provides.
                EXPECT_TRUE(std::includes(many.begin(), many.end(), one.begin(), one.end()));
                // The sizes are unsigned: should the singular have more names, the difference
                // wraps to a huge number and this fails too.
                EXPECT_LE(many.size() - one.size(), 1u);
            }
            // Written as i + 2 < size, since size - 2 would wrap for a text shorter than two
            // bytes. The last start of a three-byte character, size - 3, is still covered.
            for (std::size_t i = 0; i + 2 < entry.en.size(); ++i) {
                // UTF-8 lead bytes of U+4E00..U+9FFF are 0xE4..0xE9.
                const auto lead = static_cast<unsigned char>(entry.en[i]);
                // "设" starts with 0xE8 and fails here, while a dash or ellipsis starts with 0xE2
                // and passes.
                EXPECT_FALSE(lead >= 0xE4 && lead <= 0xE9) << entry.en;
            }
        }
    }
}

TEST(AppLocalizations, DefaultsToChinese) {
    EXPECT_EQ(AppLocalizations().languageCode(), "zh");
    EXPECT_EQ(AppLocalizations().lang(), "zh");
    // Not only the exact code counts: a longer word that begins with "en" also resolves to
    // English.
    EXPECT_EQ(AppLocalizations("english").lang(), "en");
}

}  // namespace
}  // namespace kelvane
