#include <gtest/gtest.h>

#include "platform/system/ui_language.h"
#include "support/scoped_env.h"

namespace kelvane {
namespace {

// The order the C library reads the message locale in; an empty variable
// is passed over as if unset.
TEST(SystemUiLanguage, FirstOfLcAllLcMessagesLangThatIsSet) {
    const struct {
        std::optional<std::string> all, messages, lang;
        const char* expected;
    } cases[] = {
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_GB.UTF-8", "zh_CN.UTF-8"},
        {std::nullopt, "en_US.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8"},
        {"", "", "C.UTF-8", "C.UTF-8"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        test::ScopedEnv env{{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
        EXPECT_EQ(platform::systemUiLanguage(), c.expected);
    }
}

}  // namespace
}  // namespace kelvane
