/*
 * Checks what AppLogger hands on for each call: which levels pass the minimum, and the message,
 * tag, error, stack and severity they carry. A LogCapture takes the minimum level, so it has to
 * exist before the calls it records.
 */
#include <gtest/gtest.h>

#include "core/utils/logger.h"
#include "support/log_capture.h"

namespace kelvane {
namespace {

TEST(AppLogger, DefaultLevelDropsDebugAndKeepsInfoWithItsSeverity) {
    test::LogCapture capture(LogLevel::info);
    AppLogger::debug("hidden", "T");
    AppLogger::info("shown", "T");
    auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "shown");
    EXPECT_EQ(entries[0].tag, "T");
    EXPECT_EQ(entries[0].severity, 800);
}

TEST(AppLogger, ErrorCarriesErrorObjectAndStack) {
    test::LogCapture capture(LogLevel::info);
    AppLogger::error("scan failed", std::string("boom"), "ScanProvider", std::string("#0 here"));
    auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].severity, 1000);
    EXPECT_EQ(entries[0].error, "boom");
    EXPECT_EQ(entries[0].stack, "#0 here");
    EXPECT_EQ(entries[0].message, "scan failed");  // no level word or tag added
}

// Each capture has its own block, so the first is gone before the second sets another level. The
// minimum itself passes: debug is kept at debug, and only error at error.
TEST(AppLogger, MinLevelFiltersBelowIt) {
    {
        test::LogCapture capture(LogLevel::debug);
        AppLogger::debug("d", "T");
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].severity, 500);
    }
    {
        test::LogCapture capture(LogLevel::error);
        AppLogger::info("i", "T");
        AppLogger::warn("w", "T");
        AppLogger::error("e", std::nullopt, "T");
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].message, "e");
    }
}

// The name includes the enum's prefix, not just the bare level.
TEST(AppLogger, LevelNamesAndSeverities) {
    EXPECT_EQ(logLevelName(LogLevel::warn), "LogLevel.warn");
    EXPECT_EQ(logSeverity(LogLevel::warn), 900);
}

}  // namespace
}  // namespace kelvane
