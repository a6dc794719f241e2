/*
 * Checks which registry keys may be deleted and the exact warning logged for a refusal. One table
 * drives isSafeToDelete, with a fresh log capture for each key, so a message can be matched to the
 * key that caused it.
 */
#include "data/policy/registry_safety_guard.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace kelvane {
namespace {

TEST(RegistrySafetyGuard, AllowsOnlyVendorKeysBelowSoftwareAndSaysWhy) {
    struct Case {
        const char* key;
        bool safe;
        const char* logged;  // the warning, or "" for none
    };
    // Blank keys are refused without a warning. Otherwise the text is trimmed, lower-cased and
    // given backslashes before it is judged, but the warning still shows trailing or doubled
    // separators. Protected prefixes end at a separator, so MicrosoftCorp passes while Microsoft
    // and what lies below it do not. Wow6432Node is protected only as the exact key: Acme below it
    // may go, Policies may not.
    const Case cases[] = {
        {"", false, ""},
        {"   ", false, ""},
        {"hklm\\software", false, "blocked: registry key too shallow (hklm\\software)"},
        {"HKLM\\SOFTWARE\\", false, "blocked: registry key too shallow (hklm\\software\\)"},
        {"HKU\\S-1-5-18\\Software", false, "blocked: only HKLM/HKCU allowed (hku\\s-1-5-18\\software)"},
        {"HKLM\\SYSTEM\\Foo", false, "blocked: only SOFTWARE branch allowed (hklm\\system\\foo)"},
        {"HKLM\\SOFTWARE\\WOW6432Node", false, "blocked: protected exact key (hklm\\software\\wow6432node)"},
        // A trailing or doubled separator names the same key and is refused the same way.
        {"HKLM\\SOFTWARE\\WOW6432Node\\", false, "blocked: protected exact key (hklm\\software\\wow6432node\\)"},
        {"HKCU\\Software\\Classes\\Foo", false,
         "blocked: protected prefix \"hkcu\\software\\classes\" (hkcu\\software\\classes\\foo)"},
        {"HKCU\\Software\\\\Microsoft\\Foo", false,
         "blocked: protected prefix \"hkcu\\software\\microsoft\" (hkcu\\software\\\\microsoft\\foo)"},
        {"HKLM\\SOFTWARE\\Microsoft", false,
         "blocked: protected prefix \"hklm\\software\\microsoft\" (hklm\\software\\microsoft)"},
        {"HKLM\\SOFTWARE\\Wow6432Node\\Policies\\X", false,
         "blocked: protected prefix \"hklm\\software\\wow6432node\\policies\" "
         "(hklm\\software\\wow6432node\\policies\\x)"},
        {"HKLM\\SOFTWARE\\MicrosoftCorp", true, ""},
        {"hklm/software/acme", true, ""},
        {"  HKCU\\SOFTWARE\\Acme Tools  ", true, ""},
        {"HKLM\\SOFTWARE\\Wow6432Node\\Acme", true, ""},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(RegistrySafetyGuard::isSafeToDelete(c.key), c.safe) << c.key;
        // An empty expected text means that nothing at all may be logged, for allowed keys as well
        // as for blank ones.
        if (*c.logged) {
            // Exactly one warning per refusal. The check is fatal because the lines below read the
            // first entry, which must exist.
            ASSERT_EQ(log.entries().size(), 1u) << c.key;
            EXPECT_EQ(log.entries()[0].message, c.logged);
            EXPECT_EQ(log.entries()[0].tag, "RegistrySafetyGuard");
            EXPECT_EQ(log.entries()[0].severity, logSeverity(LogLevel::warn));
        } else {
            EXPECT_TRUE(log.entries().empty()) << c.key;
        }
    }
}

}  // namespace
}  // namespace kelvane
