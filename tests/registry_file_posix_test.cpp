// The Linux program's registry: the .reg file named by KELVANE_REGISTRY_FILE,
// loaded on first use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/system/environment.h"
#include "platform/registry/in_memory_registry.h"
#include "data/repositories/installed_programs_repository.h"
#include "support/registry_sandbox.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {

// Follows one entry from the text of the file to the program list. InstalledProgramsRepository is
// given no registry, so it reads the one that ScopedRegistry has put in place.
TEST(RegistryFile, UninstallEntryOfTheFileIsAnInstalledProgram) {
    test::TempDir dir;
    std::string file = dir.writeText("registry.reg",
                                     "Windows Registry Editor Version 5.00\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\"
                                     "Uninstall\\{1234}]\r\n"
                                     "\"DisplayName\"=\"Kelvane Demo\"\r\n"
                                     "\"UninstallString\"=\"\\\"C:\\\\Demo\\\\unins000.exe\\\" /SILENT\"\r\n"
                                     "\"EstimatedSize\"=dword:00000400\r\n");
    // The variable has to be set before makeSystemRegistry runs, since it names the file to load.
    // Being declared first, it also outlives the registry.
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);
    test::ScopedRegistry scope(platform::makeSystemRegistry());

    auto programs = InstalledProgramsRepository().build().programs();
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].name, "Kelvane Demo");
    // The file has the key below Wow6432Node, but keyPath leaves that part out: the 32-bit view is
    // not shown in the path.
    EXPECT_EQ(programs[0].keyPath, "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{1234}");
    // Two layers of escaping are undone: the C++ literal gives the text of the file, and the .reg
    // parser then turns each doubled backslash into one and each escaped quote into a plain quote.
    EXPECT_EQ(programs[0].uninstallString, "\"C:\\Demo\\unins000.exe\" /SILENT");
    // The dword is hexadecimal, so 00000400 is 1024. EstimatedSize counts kilobytes, which makes
    // 1024 * 1024 = 1,048,576 bytes.
    EXPECT_EQ(programs[0].sizeBytes(), 1024 * 1024);
}

TEST(RegistryFile, MalformedFileIsNamedOnStandardErrorAndGivesAnEmptyRegistry) {
    test::TempDir dir;
    // The key line lacks its closing bracket. It is the third line, after the version line and the
    // blank one, which is the number the message must give.
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\r\n";
    std::string file = dir.writeText("bad.reg", text);
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);

    // Capturing starts before the registry is made and ends right after, so the message must
    // appear during loading and not at some later read.
    testing::internal::CaptureStderr();
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find(file + ", line 3: a key line must end with ]"), std::string::npos) << errors;
    EXPECT_TRUE(InstalledProgramsRepository().build().programs().empty());
    { test::RegistrySandbox box(platform::RegRoot::hkcu); }
    // The sandbox above made a change in the registry. Writing that back would replace the user's
    // text with the near-empty registry that followed the failed load, so the file must keep its
    // exact bytes.
    EXPECT_EQ(test::readBytes(file), text);
}

// What a hostile or careless KELVANE_REGISTRY_FILE cannot do: crash the
// program, hang it, or have its file replaced.
TEST(RegistryFile, KeysNestedPastTheWindowsLimitAreRefusedWithTheLine) {
    test::TempDir dir;
    std::string deep = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER";
    // Each pass adds one level, 50,000 in all against a limit of 512; code that recursed once per
    // level would risk running out of stack here.
    for (int i = 0; i < 50000; ++i) deep += "\\k";
    deep += "]\r\n\"v\"=dword:00000001\r\n";
    std::string file = dir.writeText("deep.reg", deep);
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);

    testing::internal::CaptureStderr();
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find(file + ", line 3: the key is nested deeper than 512 levels"), std::string::npos) << errors;
    { test::RegistrySandbox box(platform::RegRoot::hkcu); }
    // A refused file is treated like a malformed one: the change made by the sandbox does not
    // reach it.
    EXPECT_EQ(test::readBytes(file), deep);
}

TEST(RegistryFile, DeepKeysMadeThroughTheApiStopAtTheLimit) {
    auto registry = std::make_shared<platform::InMemoryRegistry>();
    std::string path = "k";
    // The path starts with one level and the loop adds 599, so it asks for 600, well past the
    // limit.
    for (int i = 1; i < 600; ++i) path += "\\k";
    platform::Registry::Handle handle = 0;
    EXPECT_EQ(registry->createKey(platform::reg::kHkcuHandle, path, platform::reg::kAllAccess, handle),
              platform::reg::kInvalidParameter);
    // 512 one-letter names with 511 separators between them take 512 * 2 - 1 = 1023 characters, so
    // this is the deepest path that is still accepted.
    std::string limit = path.substr(0, 512 * 2 - 1);
    ASSERT_EQ(registry->createKey(platform::reg::kHkcuHandle, limit, platform::reg::kAllAccess, handle),
              platform::reg::kSuccess);
    registry->closeKey(handle);
    // The closing bracket makes the search match a key line that ends at level 512, which shows
    // that the deepest key is exported in full.
    EXPECT_NE(registry->exportAll(platform::RegFileEncoding::utf8).find(limit + "]"), std::string::npos);
}

TEST(RegistryFile, NonRegularFilesAreRefusedByName) {
    test::TempDir dir;
    std::string folder = dir.makeDir("folder.reg");
    std::string fifo = dir.join("fifo.reg");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that did not
    // look at the file type first would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {folder, fifo}) {
        test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);
        testing::internal::CaptureStderr();
        {
            test::ScopedRegistry scope(platform::makeSystemRegistry());
            test::RegistrySandbox box(platform::RegRoot::hkcu);  // a change must not write there
        }
        // Read after the inner scope has ended, so output printed while the sandbox and the
        // registry are torn down is collected too and does not leak into the next round.
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("the registry file " + file + " is not a regular file"), std::string::npos) << errors;
    }
    struct stat st {};
    // A write-back that renamed a new file over the name would leave a regular file there, so the
    // types are checked again once the registry is gone.
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(RegistryFile, WritingBackKeepsCommentLinesWhereTheyWere) {
    test::TempDir dir;
    std::string file = dir.writeText("notes.reg",
                                     "Windows Registry Editor Version 5.00\r\n\r\n"
                                     "; test machine for the residue scan\r\n\r\n"
                                     "[HKEY_CURRENT_USER\\Software\\Acme]\r\n"
                                     "; keep: the installer reads this\r\n"
                                     "\"Path\"=\"C:\\\\Acme\"\r\n\r\n"
                                     "; an orphan left by an old version\r\n"
                                     "[HKEY_CURRENT_USER\\Software\\OldAcme]\r\n\r\n"
                                     "; end of file\r\n");
    // The sandbox opened and closed below supplies the change that makes the registry write its
    // file; without one there would be nothing to compare.
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    { test::RegistrySandbox box(platform::RegRoot::hkcu); }

    std::string text = test::readBytes(file);
    // The comments stand at the head of the file, inside a key, before a key and at the end. The
    // middle two pieces include the neighbouring lines, so a comment that moved to another key
    // would not match.
    const char* inOrder[] = {
        "; test machine for the residue scan\r\n",
        "[HKEY_CURRENT_USER\\Software\\Acme]\r\n; keep: the installer reads this\r\n\"Path\"=",
        "; an orphan left by an old version\r\n[HKEY_CURRENT_USER\\Software\\OldAcme]\r\n",
        "; end of file\r\n",
    };
    std::size_t at = 0;
    for (const char* piece : inOrder) {
        std::size_t found = text.find(piece, at);
        EXPECT_NE(found, std::string::npos) << piece << "\n--- in ---\n" << text;
        // Each search starts where the last piece was found, which enforces the order. After a
        // miss the position stays put, so the remaining pieces are still judged on their own.
        if (found != std::string::npos) at = found;
    }
}

TEST(RegistryFile, WithoutTheVariableTheRegistryIsEmpty) {
    // nullopt removes the variable for this test, even when the environment the tests run in has
    // it set.
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", std::nullopt);
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    EXPECT_TRUE(InstalledProgramsRepository().build().programs().empty());
}

}  // namespace
}  // namespace kelvane
