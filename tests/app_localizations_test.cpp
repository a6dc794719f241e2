#include <gtest/gtest.h>

#include "core/i18n/app_localizations.h"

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
    const Case cases[] = {
        {"zh", "nav.junk", {}, "垃圾清理"},
        {"en", "nav.junk", {}, "Junk Cleaner"},
        {"en-GB", "nav.settings", {}, "Settings"},
        {"ja", "nav.settings", {}, "设置"},
        {"", "schedule.later", {}, "稍后"},
        {"en", "foo.bar", {{"x", "y"}}, "foo.bar"},
        {"zh", "schedule.reminderBody", {{"days", "3"}}, "距离上次扫描已经过去 3 天，是否立即扫描垃圾？"},
        {"en", "schedule.reminderBody", {{"days", "3"}}, "It's been 3 day(s) since the last scan. Run a scan now?"},
        {"en", "schedule.reminderBody", {}, "It's been {days} day(s) since the last scan. Run a scan now?"},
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
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(AppLocalizations(c.code).t(c.key, c.params), c.expected);
    }
}

// A key in two tables would show whichever the index met first; a text
// missing in one language would show the key or the other language.
TEST(AppLocalizations, EveryKeyIsUniqueAndWrittenInBothLanguages) {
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

TEST(AppLocalizations, DefaultsToChinese) {
    EXPECT_EQ(AppLocalizations().languageCode(), "zh");
    EXPECT_EQ(AppLocalizations().lang(), "zh");
    EXPECT_EQ(AppLocalizations("english").lang(), "en");
}

}  // namespace
}  // namespace kelvane
