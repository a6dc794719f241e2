// The Linux program's registry: the .reg file named by KELVANE_REGISTRY_FILE,
// loaded on first use.
#include <gtest/gtest.h>

#include "data/platform/environment.h"
#include "data/platform/installed_programs_repository.h"
#include "support/registry_sandbox.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {

TEST(RegistryFile, UninstallEntryOfTheFileIsAnInstalledProgram) {
    test::TempDir dir;
    std::string file = dir.writeText(
        "registry.reg",
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\"
        "Uninstall\\{1234}]\r\n"
        "\"DisplayName\"=\"Kelvane Demo\"\r\n"
        "\"UninstallString\"=\"\\\"C:\\\\Demo\\\\unins000.exe\\\" /SILENT\"\r\n"
        "\"EstimatedSize\"=dword:00000400\r\n");
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);
    test::ScopedRegistry scope(platform::makeSystemRegistry());

    auto programs = InstalledProgramsRepository().build().programs();
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].name, "Kelvane Demo");
    EXPECT_EQ(programs[0].keyPath,
              "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{1234}");
    EXPECT_EQ(programs[0].uninstallString, "\"C:\\Demo\\unins000.exe\" /SILENT");
    EXPECT_EQ(programs[0].sizeBytes(), 1024 * 1024);
}

TEST(RegistryFile, MalformedFileIsNamedOnStandardErrorAndGivesAnEmptyRegistry) {
    test::TempDir dir;
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\r\n";
    std::string file = dir.writeText("bad.reg", text);
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", file);

    testing::internal::CaptureStderr();
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find(file + ", line 3: a key line must end with ]"), std::string::npos)
        << errors;
    EXPECT_TRUE(InstalledProgramsRepository().build().programs().empty());
    { test::RegistrySandbox box(platform::RegRoot::hkcu); }
    EXPECT_EQ(test::readBytes(file), text);
}

TEST(RegistryFile, WithoutTheVariableTheRegistryIsEmpty) {
    test::ScopedEnv variable("KELVANE_REGISTRY_FILE", std::nullopt);
    test::ScopedRegistry scope(platform::makeSystemRegistry());
    EXPECT_TRUE(InstalledProgramsRepository().build().programs().empty());
}

}  // namespace
}  // namespace kelvane
