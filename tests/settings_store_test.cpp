/*
 * Exercises SettingsStore against real files in temporary folders. Setters and remove change the
 * value and return a future for the write, so the tests wait on it before reading the file back
 * with readText. Getters answer nullopt for a missing or mistyped value. Damaged files, failed
 * writes and destruction with writes still queued are covered as well, partly through captured log
 * lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/utils/path_text.h"
#include "data/services/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A missing file gives nullopt, an empty one an empty string, so the two cannot be confused.
// Binary mode keeps line endings as stored, which the exact comparisons need.
std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(toFsPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SettingsStore, NoFileReadsNothingAndFirstSetterCreatesFolderAndFile) {
    test::TempDir tmp;
    const std::string path = tmp.join("missing/folder/settings.json");
    SettingsStore store(path);
    EXPECT_EQ(store.getBool("schedule.enabled"), std::nullopt);
    EXPECT_EQ(store.getInt("schedule.lastRunMs"), std::nullopt);
    EXPECT_EQ(store.getString("locale"), std::nullopt);

    // The write is finished only once the future is ready; reading the file without waiting could
    // find nothing there.
    store.setString("locale", "en").wait();
    EXPECT_EQ(readText(path), R"({"locale":"en"})");
}

// What each getter makes of a stored file; "-" means none.
TEST(SettingsStore, ReadsTypedValuesOrNothing) {
    struct Case {
        const char* file;
        std::optional<bool> b;
        std::optional<std::int64_t> i;
        std::optional<std::string> s;
    };
    // Fractions are cut toward zero: -2.7 gives -2, where rounding down would give -3. 1e300 and
    // 18446744073709551615 (2^64 - 1) do not fit a signed 64-bit integer and give none instead of
    // a wrapped number. An array at the top level gives none even though it holds the key, and a
    // leading UTF-8 byte order mark is skipped.
    const Case cases[] = {
        {R"({"k":true})", true, std::nullopt, std::nullopt},
        {R"({"k":1712000000123})", std::nullopt, 1712000000123, std::nullopt},
        {R"({"k":1712000000123.9})", std::nullopt, 1712000000123, std::nullopt},
        {R"({"k":-2.7})", std::nullopt, -2, std::nullopt},
        {R"({"k":1e300})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"k":18446744073709551615})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"k":"zh"})", std::nullopt, std::nullopt, "zh"},
        {R"({"k":null})", std::nullopt, std::nullopt, std::nullopt},
        {R"([{"k":true}])", std::nullopt, std::nullopt, std::nullopt},
        {"   \n ", std::nullopt, std::nullopt, std::nullopt},
        {"\xEF\xBB\xBF{\"k\":\"bom\"}", std::nullopt, std::nullopt, "bom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir tmp;
        SettingsStore store(tmp.writeText("settings.json", c.file));
        // All three getters read the same member, so a value of one type must not be converted to
        // another: true is not also 1 or "true".
        EXPECT_EQ(store.getBool("k"), c.b);
        EXPECT_EQ(store.getInt("k"), c.i);
        EXPECT_EQ(store.getString("k"), c.s);
    }
}

TEST(SettingsStore, KeepsUnknownMembersAndRewritesCompact) {
    test::TempDir tmp;
    const std::string path = tmp.writeText("settings.json", "{\n  \"window.x\": [1, 2],\n  \"locale\": \"zh\"\n}\n");
    SettingsStore store(path);
    // Removing an absent key still rewrites the file.
    store.remove("schedule.lastSkipMs").wait();
    // Members come out sorted by key, not in file order: "locale" now precedes "window.x". Spaces
    // and line breaks are gone, but the array the store has no getter for is intact.
    EXPECT_EQ(readText(path), R"({"locale":"zh","window.x":[1,2]})");
    store.setBool("schedule.enabled", true).wait();
    EXPECT_EQ(readText(path), R"({"locale":"zh","schedule.enabled":true,"window.x":[1,2]})");
}

TEST(SettingsStore, SettersWithoutWaitingLeaveBothMembersInTheFile) {
    test::TempDir tmp;
    const std::string path = tmp.join("settings.json");
    SettingsStore store(path);
    auto first = store.setString("schedule.interval", "daily");
    auto second = store.setInt("schedule.lastRunMs", 42);
    second.wait();
    // Writes run in call order: the first is done when the second is.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(readText(path), R"({"schedule.interval":"daily","schedule.lastRunMs":42})");
    // With no damaged file to set aside, no backup is made.
    EXPECT_FALSE(fs::exists(toFsPath(path + ".bak")));
}

TEST(SettingsStore, CorruptFileCountsAsEmptyAndIsKeptAsideBeforeTheFirstWrite) {
    // The first text is cut off and does not parse; the second is valid JSON but not an object.
    // Both must be treated alike.
    for (const char* corrupt : {"{\"locale\":\"en\",", "[1,2,3]"}) {
        SCOPED_TRACE(corrupt);
        test::TempDir tmp;
        const std::string path = tmp.writeText("settings.json", corrupt);
        test::LogCapture log;
        SettingsStore store(path);
        EXPECT_EQ(store.getString("locale"), std::nullopt);
        store.setString("locale", "zh").wait();
        EXPECT_EQ(readText(path), R"({"locale":"zh"})");
        EXPECT_EQ(readText(path + ".bak"), corrupt);
        store.setString("locale", "en").wait();
        EXPECT_EQ(readText(path + ".bak"), corrupt);  // only the first write sets it aside
    }
}

TEST(SettingsStore, UnparsableFileLogsAWarning) {
    test::TempDir tmp;
    test::LogCapture log;
    SettingsStore store(tmp.writeText("settings.json", "not json"));
    // The log is checked after a read, so the test holds whether the file is loaded on
    // construction or on first use.
    EXPECT_EQ(store.getBool("schedule.enabled"), std::nullopt);
    EXPECT_TRUE(log.contains("settings load failed: ", "SettingsStore"));
}

TEST(SettingsStore, FailedWriteKeepsTheValueAndLaterWritesStillRun) {
    test::TempDir tmp;
    // A file where the folder should be makes every write fail.
    tmp.writeText("blocked", "");
    test::LogCapture log;
    SettingsStore store(tmp.join("blocked/settings.json"));
    // wait() never throws what a future holds, so the failure has to be checked through the log
    // below.
    store.setString("locale", "en").wait();
    store.setBool("schedule.enabled", true).wait();
    EXPECT_EQ(store.getString("locale"), "en");
    EXPECT_EQ(store.getBool("schedule.enabled"), true);
    EXPECT_TRUE(log.contains("settings persist failed: ", "SettingsStore"));
}

TEST(SettingsStore, DestructionFinishesQueuedWrites) {
    test::TempDir tmp;
    const std::string path = tmp.join("settings.json");
    {
        SettingsStore store(path);
        // The last value set for each key must win: i = 18 goes to n0, 19 to n1 and 17 to n2.
        // Nothing waits explicitly; the store leaves scope right after the loop.
        for (int i = 0; i < 20; ++i) store.setInt("n" + std::to_string(i % 3), i);
    }
    EXPECT_EQ(readText(path), R"({"n0":18,"n1":19,"n2":17})");
    // A backup or temporary file with another extension would be caught here.
    for (const auto& entry : fs::directory_iterator(toFsPath(tmp.path()))) {
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
    }
}

}  // namespace
}  // namespace kelvane
