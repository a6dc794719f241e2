/*
 * Runs the in-memory registry against registry files in a temporary folder and compares the bytes
 * left on disk. Each test opens a file, puts the registry in force with ScopedRegistry, and then
 * works through RegKey or a RegistrySandbox. Neither of those is handed the registry, so the scope
 * has to come first.
 */
#include "platform/registry/in_memory_registry.h"

#include <gtest/gtest.h>

#include "platform/registry/reg_key.h"
#include "support/registry_sandbox.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
using platform::InMemoryRegistry;
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

const std::string kSample =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Kelvane]\r\n"
    "\"Keep\"=\"kept\"\r\n"
    "\"Drop\"=dword:00000001\r\n\r\n";

TEST(InMemoryRegistry, LoadsItsFileAndWritesEveryChangeBackInTheSameEncoding) {
    test::TempDir dir;
    std::string file = dir.writeText("registry.reg", kSample);
    std::string errors;
    auto memory = InMemoryRegistry::openFile(file, &errors);
    EXPECT_EQ(errors, "");
    test::ScopedRegistry scope(memory);

    auto key = RegKey::open(RegRoot::hkcu, "Software\\Kelvane", RegView::v64, true);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString("Keep"), "kept");
    ASSERT_TRUE(key->deleteValue("Drop"));

    // Read while the key and the registry are still alive, so the write has to come from
    // deleteValue itself and not from a destructor.
    std::string saved = test::readBytes(file);
    // The parent key Software gets a section of its own, though the sample never listed it.
    EXPECT_EQ(saved,
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvane]\r\n"
              "\"Keep\"=\"kept\"\r\n\r\n");
}

TEST(InMemoryRegistry, MissingFileIsCreatedAsUtf16ByTheFirstChange) {
    test::TempDir dir;
    std::string file = dir.join("new.reg");
    auto memory = InMemoryRegistry::openFile(file, nullptr);
    test::ScopedRegistry scope(memory);
    test::RegistrySandbox box(RegRoot::hklm);
    box.setString("", "v", "x", platform::reg::kTypeSz, RegView::v32);

    auto content = platform::RegFile::parse(test::readBytes(file));
    ASSERT_TRUE(content.ok());
    EXPECT_EQ(content.encoding, platform::RegFileEncoding::utf16le);
    ASSERT_FALSE(content.keys.empty());
    // Parents are written before their children, so the last key is the sandbox's. Its 32-bit view
    // shows up as Wow6432Node in the path.
    EXPECT_EQ(content.keys.back().subPath.find("SOFTWARE\\Wow6432Node\\KelvaneTest-"), 0u);
}

TEST(InMemoryRegistry, UnreadableFileIsReportedWithItsLineAndNeverOverwritten) {
    test::TempDir dir;
    std::string bad = kSample + "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"x\"=nonsense\r\n";
    std::string file = dir.writeText("broken.reg", bad);
    std::string errors;
    auto memory = InMemoryRegistry::openFile(file, &errors);
    EXPECT_EQ(errors, "kelvane: cannot load the registry file " + file +
                          ", line 8: unknown value data (expected \"text\", dword:, hex: or -); "
                          "the registry starts empty and the file is left unchanged\n");

    test::ScopedRegistry scope(memory);
    // This key stood before the bad line and was well formed, yet it is gone too: a failed load
    // keeps nothing.
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, "Software\\Kelvane", RegView::v64));
    { test::RegistrySandbox box(RegRoot::hkcu); }
    EXPECT_EQ(test::readBytes(file), bad);
}

}  // namespace
}  // namespace kelvane
