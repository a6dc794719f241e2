/*
 * Exercises the backup of registry keys into .reg files with fake process runners in place of
 * reg.exe. Most tests point APPDATA at a temporary directory, open a session there, and compare
 * the argument vectors the runner recorded, the returned path and the captured log.
 * ExportingRunner can also leave an output file of chosen bytes, which separates the check of the
 * exit code from the check of what is on disk. APPDATA has to be set before openSession, which
 * derives the session folder from it.
 */
#include "data/services/registry_backup_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/utils/path_text.h"
#include "core/utils/utf16_text.h"
#include "platform/system/environment.h"
#include "support/fake_process_runner.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "platform/process/system_commands.h"

namespace kelvane {
namespace {

// What reg.exe writes: UTF-16LE with its byte order mark.
std::string regExport(std::string_view text) {
    // The mark goes in as raw bytes ahead of the text: FF FE is not valid UTF-8, so it could not
    // take the way through utf8ToUtf16.
    std::string bytes = "\xFF\xFE";
    appendUtf16LeBytes(utf8ToUtf16(text), bytes);
    return bytes;
}

// A small export that counts as a backup: byte order mark, version line, blank line and one key
// line. The refused cases below are cut or altered forms of it.
const std::string kExport = regExport("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Acme]\r\n");

// Answers like FakeProcessRunner and, when given bytes, writes them to the
// file named by the export.
class ExportingRunner final : public platform::ProcessRunner {
public:
    platform::ProcessResult next;
    // nullopt leaves no file behind, while an empty string creates an empty one; the two are
    // separate cases below.
    std::optional<std::string> writes;
    // One entry per call with the program in front, so the key is at index 2 and the output file
    // at index 3.
    std::vector<std::vector<std::string>> runs;

    platform::ProcessResult run(const std::string& program, const std::vector<std::string>& args) override {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        runs.push_back(argv);
        // args does not hold the program, so the file is at index 2 here. Binary mode keeps the
        // line ends and the UTF-16 bytes as given, and the temporary stream closes at the end of
        // the statement, so the file is complete before run returns.
        if (writes) std::ofstream(toFsPath(args.at(2)), std::ios::binary) << *writes;
        return next;
    }
};

TEST(RegistryBackupService, SessionFolderIsNamedByTheLocalTime) {
    // Single digits are padded, giving a fixed width of 8 + 1 + 6 = 15 characters; the session
    // folder test counts on that length.
    EXPECT_EQ(RegistryBackupService::timestamp({2024, 3, 7, 9, 5, 2}), "20240307-090502");
    EXPECT_EQ(RegistryBackupService::timestamp({2031, 12, 31, 23, 59, 59}), "20311231-235959");
}

TEST(RegistryBackupService, SanitisedNamesKeepTwoHundredUnits) {
    EXPECT_EQ(RegistryBackupService::sanitize("HKLM\\SOFTWARE\\Acme"), "HKLM_SOFTWARE_Acme");
    EXPECT_EQ(RegistryBackupService::sanitize("HKCU/a:b*c?d\"e<f>g|h 软件"), "HKCU_a_b_c_d_e_f_g_h 软件");
    const std::string longKey = "HKCU\\SOFTWARE\\" + std::string(300, 'x');
    // The prefix takes 14 units once its separators are replaced, so 186 of the 300 x's fit into
    // 200.
    EXPECT_EQ(RegistryBackupService::sanitize(longKey), "HKCU_SOFTWARE_" + std::string(186, 'x'));
    // Two-byte, three-byte and four-byte characters count as the UTF-16 units
    // they take; a pair that would straddle the limit is left out whole.
    EXPECT_EQ(RegistryBackupService::sanitize(std::string(199, 'a') + "😀b"), std::string(199, 'a'));
    // 198 units plus the pair make exactly 200, so the emoji stays and only the b is cut. In the
    // next line é takes two bytes in UTF-8 but one unit, which again gives 200.
    EXPECT_EQ(RegistryBackupService::sanitize(std::string(198, 'a') + "😀b"), std::string(198, 'a') + "😀");
    EXPECT_EQ(RegistryBackupService::sanitize(std::string(199, 'a') + "éb"), std::string(199, 'a') + "é");
}

TEST(RegistryBackupService, SessionGoesBelowAppDataOrTheTemporaryDirectory) {
    test::TempDir dir;
    // APPDATA set, set but empty, and absent: the last two both fall back to the temporary
    // directory.
    for (std::optional<std::string> appData :
         {std::optional<std::string>(dir.path()), std::optional<std::string>(""), std::optional<std::string>()}) {
        test::ScopedEnv env{{"APPDATA", appData}};
        // Capturing has to start before openSession, because the message checked below is logged
        // while the session opens.
        test::LogCapture log;
        test::FakeProcessRunner runner;
        auto session = RegistryBackupService::openSession(nullptr, runner);
        ASSERT_TRUE(session);
        const std::string base = appData && !appData->empty() ? *appData : platform::tempDirectory();
        const std::string backups = joinPath(joinPath(base, "Kelvane"), "backups");
        EXPECT_EQ(session->sessionDir().substr(0, backups.size() + 1), backups + kPathSeparator);
        // The folder name adds one separator and the 15 characters of the timestamp to the backups
        // path.
        EXPECT_EQ(session->sessionDir().size(), backups.size() + 1 + 15);
        EXPECT_TRUE(std::filesystem::is_directory(toFsPath(session->sessionDir())));
        EXPECT_TRUE(log.contains("backup session @ " + session->sessionDir(), "RegistryBackup"));
    }
}

TEST(RegistryBackupService, UnwritableBaseGivesNoSessionAndTheReason) {
    test::TempDir dir;
    // A regular file stands where the base folder should be, so no folder can be created below it,
    // whatever rights the user running the tests has.
    test::ScopedEnv env{{"APPDATA", dir.writeText("file-not-folder", "x")}};
    std::string error;
    EXPECT_FALSE(RegistryBackupService::openSession(&error));
    EXPECT_FALSE(error.empty());
}

TEST(RegistryBackupService, ExportRunsRegExeWithoutAShellAndJudgesItsOutcome) {
    // Quotes, spaces and the ampersand would mean something to a shell. The key must reach reg.exe
    // unchanged as one argument; only the file name is sanitised, where the quotes become
    // underscores and the ampersand stays.
    const std::string key = "HKCU\\SOFTWARE\\Acme \"Quoted\" & Co";
    struct Case {
        platform::ProcessResult result;
        std::optional<std::string> writes;
        bool ok;
        std::string logged;
    };
    const std::string name = "HKCU_SOFTWARE_Acme _Quoted_ & Co.reg";
    const std::string noBackup = "reg export \"" + key + "\" left no backup at ";
    // When the first member of a result is set, the program did not start, and that decides
    // although the exit code beside it is 0. The noBackup cases end with exit code 0 but leave no
    // file, an empty one, a version line that is not UTF-16, the first 20 bytes of kExport (the
    // mark and "Windows R"), or a different header.
    const Case cases[] = {
        {{std::nullopt, 1, "ERROR: not found"},
         std::nullopt,
         false,
         "reg export \"" + key + "\" failed (exit=1, stderr=ERROR: not found)"},
        {{std::string("The system cannot find the file specified."), 0, ""},
         std::nullopt,
         false,
         "reg.exe not available: The system cannot find the file specified."},
        // Claimed success, but what it left is no backup to restore from.
        {{std::nullopt, 0, ""}, std::nullopt, false, noBackup},
        {{std::nullopt, 0, ""}, "", false, noBackup},
        {{std::nullopt, 0, ""}, "Windows Registry Editor Version 5.00\r\n", false, noBackup},
        {{std::nullopt, 0, ""}, kExport.substr(0, 20), false, noBackup},
        {{std::nullopt, 0, ""}, regExport("REGEDIT4\r\n"), false, noBackup},
        {{std::nullopt, 0, ""}, kExport, true, ""},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::ScopedEnv env{{"APPDATA", dir.path()}};
        ExportingRunner runner;
        runner.next = c.result;
        runner.writes = c.writes;
        auto session = RegistryBackupService::openSession(nullptr, runner);
        ASSERT_TRUE(session);
        const std::string file = joinPath(session->sessionDir(), name);
        // Started only after openSession, whose own message would otherwise break the check that a
        // successful export logs nothing.
        test::LogCapture log;
        auto written = session->exportKey(key);
        ASSERT_EQ(runner.runs.size(), 1u);
        EXPECT_EQ(runner.runs[0], (std::vector<std::string>{platform::regExeProgram(), "export", key, file, "/y"}));
        EXPECT_EQ(written.has_value(), c.ok) << c.logged;
        if (c.ok) {
            EXPECT_EQ(*written, file);
        }
        if (c.logged.empty()) {
            EXPECT_TRUE(log.entries().empty());
        } else {
            EXPECT_TRUE(log.contains(c.logged, "RegistryBackup")) << c.logged;
        }
    }
}

TEST(RegistryBackupService, KeysWithTheSameTwoHundredUnitsGetTheirOwnFiles) {
    test::TempDir dir;
    test::ScopedEnv env{{"APPDATA", dir.path()}};
    test::FakeProcessRunner runner;
    auto session = RegistryBackupService::openSession(nullptr, runner);
    ASSERT_TRUE(session);
    // 14 units of prefix and 190 k's make 204, so the cut at 200 falls before the tails and all
    // three keys sanitise to the same name.
    const std::string common = "HKCU\\SOFTWARE\\" + std::string(190, 'k');
    for (const char* tail : {"-first", "-second", "-third"}) session->exportKey(common + tail);
    ASSERT_EQ(runner.runs.size(), 3u);
    const std::string stem = joinPath(session->sessionDir(), RegistryBackupService::sanitize(common + "-first"));
    EXPECT_EQ(runner.runs[0][3], stem + ".reg");
    // The number is added after the cut, so the name before .reg may be longer than 200 units.
    EXPECT_EQ(runner.runs[1][3], stem + " (2).reg");
    EXPECT_EQ(runner.runs[2][3], stem + " (3).reg");
}

}  // namespace
}  // namespace kelvane
