/*
 * Covers how an uninstall command is split into file and arguments, and the launches that must
 * fail. The table fixes the splitting rules; the later tests check that launch() returns false and
 * what it logs, each with its own log capture so that entries from one case do not count in
 * another.
 */
#include "data/services/uninstaller_service.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(UninstallerService, SplitsUninstallCommandsIntoFileAndArguments) {
    struct Case {
        std::string command;
        std::string file;
        std::string arguments;
    };
    // A quoted file ends at its closing quote, even with no blank after it; without a closing
    // quote all the rest is the file. An unquoted one ends at ".exe" in any letter case, so blanks
    // in "Program Files" do no harm. Where ".exe" ends a folder name, has nothing before it or is
    // absent, the whole command stays the file. Outer blanks are trimmed, but those between
    // arguments are kept.
    const Case cases[] = {
        {"MsiExec.exe /X{12345678-1234-1234-1234-123456789ABC}", "MsiExec.exe",
         "/X{12345678-1234-1234-1234-123456789ABC}"},
        {"\"C:\\Program Files\\App\\unins000.exe\" /SILENT", "C:\\Program Files\\App\\unins000.exe", "/SILENT"},
        {"\"C:\\Program Files\\App\\unins000.exe\"", "C:\\Program Files\\App\\unins000.exe", ""},
        {"\"C:\\App\\u.exe\"/S", "C:\\App\\u.exe", "/S"},
        {"C:\\Program Files\\App\\uninstall.exe /S", "C:\\Program Files\\App\\uninstall.exe", "/S"},
        {"\"C:\\Program Files\\App\\uninstall.exe /S", "C:\\Program Files\\App\\uninstall.exe /S", ""},
        {"C:\\Tools\\remove.exe", "C:\\Tools\\remove.exe", ""},
        {"C:\\Tools\\remove.EXE\t-q  --all ", "C:\\Tools\\remove.EXE", "-q  --all"},
        {"C:\\App.exe\\bin\\u.exe /S", "C:\\App.exe\\bin\\u.exe /S", ""},
        {".exe /S", ".exe /S", ""},
        {"rundll32 setupapi.dll,InstallHinfSection", "rundll32 setupapi.dll,InstallHinfSection", ""},
        {"  \t ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        auto [file, arguments] = UninstallerService::splitCommand(c.command);
        EXPECT_EQ(file, c.file) << c.command;
        EXPECT_EQ(arguments, c.arguments) << c.command;
    }
}

TEST(UninstallerService, RefusesProgramsWithoutACommand) {
    struct Case {
        std::optional<std::string> uninstallString;
        std::string log;  // "" for no log line
    };
    // A missing or empty string is logged. A string that has text but names no file, blank or with
    // empty quotes, is refused silently.
    const Case cases[] = {
        {std::nullopt, "no UninstallString for Demo"},
        {"", "no UninstallString for Demo"},
        {"   ", ""},
        {"\"\" /S", ""},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        InstalledProgram program{.name = "Demo", .uninstallString = c.uninstallString};
        EXPECT_FALSE(UninstallerService::launch(program));
        auto entries = log.entries();
        if (c.log.empty()) {
            // Only rows that hold a string may expect no log, because the optional is dereferenced
            // here without a check.
            EXPECT_TRUE(entries.empty()) << *c.uninstallString;
        } else {
            // ASSERT stops the test here, so entries[0] is never read from an empty list.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].message, c.log);
            EXPECT_EQ(entries[0].tag, "Uninstaller");
            EXPECT_EQ(entries[0].severity, logSeverity(LogLevel::warn));
        }
    }
}

TEST(UninstallerService, MissingUninstallerFailsWithTheShellsCode) {
    test::TempDir dir;
    std::string missing = dir.join("gone\\unins000.exe");
    test::LogCapture log;
    InstalledProgram program{.name = "Gone", .uninstallString = "\"" + missing + "\" /SILENT"};
    EXPECT_FALSE(UninstallerService::launch(program));
    // The text stops at "rc=", which leaves the code itself open.
    EXPECT_TRUE(log.contains("ShellExecute(" + missing + ") failed rc=", "Uninstaller"));
}

}  // namespace
}  // namespace kelvane
