/*
 * Looks up texts in the zh and en tables through AppLocalizations. One test walks all junk
 * categories, the other compares whole sentences built from a message and its argument n, so a
 * wrong plural or an unfilled placeholder shows.
 */
#include <gtest/gtest.h>

#include "core/i18n/app_localizations.h"
#include "domain/entities/junk_category_type.h"

namespace kelvane {
namespace {

// A key the tables lack would show on the tile as the key itself.
TEST(ScanTexts, EveryJunkCategoryIsNamedAndDescribedInBothLanguages) {
    for (JunkCategoryType type : kAllJunkCategories) {
        for (const char* lang : {"zh", "en"}) {
            SCOPED_TRACE(std::string(cliId(type)) + " " + lang);
            EXPECT_NE(AppLocalizations(lang).t(nameKey(type)), nameKey(type));
            EXPECT_NE(AppLocalizations(lang).t(descriptionKey(type)), descriptionKey(type));
        }
    }
    // The loop proves only that some text exists; these exact strings also catch swapped languages
    // or a key that leads to another category's text.
    EXPECT_EQ(AppLocalizations("zh").t(nameKey(JunkCategoryType::windowsLogs)), "系统日志与崩溃转储");
    EXPECT_EQ(AppLocalizations("en").t(nameKey(JunkCategoryType::recycleBin)), "Recycle Bin");
}

// The argument travels as text, yet English still picks its form by it: "3" gives "(3 more
// items)", "1" gives "(1 more item)".
TEST(ScanTexts, CountsReadRightInEitherLanguage) {
    const struct {
        const char* lang;
        Message message;
        const char* expected;
    } cases[] = {
        {"zh", {"diskmap.others", {{"n", "3"}}}, "(其它 3 项)"},
        {"en", {"diskmap.others", {{"n", "3"}}}, "(3 more items)"},
        {"en", {"diskmap.others", {{"n", "1"}}}, "(1 more item)"},
        {"zh", {"junk.note.bin-items", {{"n", "12"}}}, "12 个项目"},
        {"en", {"junk.note.bin-items", {{"n", "1"}}}, "1 item"},
        {"en", {"residue.reason.key-age", {{"n", "1"}}}, "Last written 1 day ago"},
        {"zh", {"residue.reason.key-old", {{"n", "400"}}}, "上次写入 400 天前 (> 1 年)"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppLocalizations(c.lang).t(c.message), c.expected) << c.message.key;
}

}  // namespace
}  // namespace kelvane
