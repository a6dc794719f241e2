#include <gtest/gtest.h>

#include "core/i18n/app_localizations.h"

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

TEST(AppLocalizations, DefaultsToChinese) {
    EXPECT_EQ(AppLocalizations().languageCode(), "zh");
    EXPECT_EQ(AppLocalizations().lang(), "zh");
    EXPECT_EQ(AppLocalizations("english").lang(), "en");
}

}  // namespace
}  // namespace kelvane
