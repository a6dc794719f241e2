/*
 * Checks RegFile in both directions: parse() turns .reg text into keys, format() and exportKey()
 * write such text, and import() puts keys into a registry. The first two tests use one exported
 * fixture as their reference; the second moves its keys under a sandbox key and exports them
 * again. The last two give parse() short texts, valid and faulty, and check the keys or the error
 * with its line.
 */
#include "platform/registry/reg_file.h"

#include <gtest/gtest.h>

#include "core/utils/utf16_text.h"
#include "platform/registry/reg_key.h"
#include "support/registry_contract.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
using platform::RegFile;
using platform::RegFileEncoding;
using platform::RegRoot;
using test::RegKeyContract;
namespace reg = platform::reg;

// reg/reg_exe_export.reg is the output of Wine's `reg export` of a key made
// with `reg add` (REG_SZ with quotes, backslashes and CJK text, empty and
// default values, DWORD, QWORD, binary, REG_EXPAND_SZ long enough to wrap,
// REG_MULTI_SZ, nested and empty subkeys): UTF-16LE with BOM, CRLF.
const char* const kExportFixture = "reg/reg_exe_export.reg";
// The fixture's top key. The export test replaces it by its length, so it must match the file's
// text exactly.
const char* const kExportKey = "Software\\Kelvane Sample";

// Skips the two BOM bytes and decodes the rest. The input needs at least those two bytes, or the
// size would wrap around.
std::string utf8Of(const std::string& utf16leWithBom) {
    return utf16ToUtf8(
        utf16FromLeBytes(reinterpret_cast<const std::uint8_t*>(utf16leWithBom.data()) + 2, utf16leWithBom.size() - 2));
}

TEST(RegFile, ReadsWhatRegExeExportWritesAndWritesItBackByteForByte) {
    std::string bytes = test::readBytes(test::testDataPath(kExportFixture));
    ASSERT_FALSE(bytes.empty());
    auto content = RegFile::parse(bytes);
    ASSERT_TRUE(content.ok()) << content.errorLine << ": " << content.error;
    EXPECT_EQ(content.encoding, RegFileEncoding::utf16le);
    ASSERT_EQ(content.keys.size(), 3u);
    EXPECT_EQ(content.keys[0].root, RegRoot::hkcu);
    EXPECT_EQ(content.keys[0].subPath, kExportKey);
    EXPECT_EQ(content.keys[2].subPath, std::string(kExportKey) + "\\Sub Key\\Empty Key");

    struct Case {
        std::size_t key;
        std::string name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
    };
    // Stored strings end in a UTF-16 NUL, which is added here as two zero bytes.
    auto sz = [](const std::string& text) {
        auto data = test::utf16Bytes(text);
        data.insert(data.end(), {0, 0});
        return data;
    };
    // The length 8 keeps both NULs of "one\0two\0" in the string. With the one that sz adds, the
    // list ends in two NULs, as REG_MULTI_SZ requires. Numbers are little-endian, so the QWORD 1
    // starts with its 1 byte.
    const Case cases[] = {
        {0, "", reg::kTypeSz, sz("default")},
        {0, "Bin", reg::kTypeBinary, {0x01, 0x02, 0xff}},
        {0, "Dw", reg::kTypeDword, {0xff, 0xff, 0xff, 0xff}},
        {0, "Empty", reg::kTypeSz, {0, 0}},
        {0, "Exp", reg::kTypeExpandSz,
         sz("%ProgramFiles%\\App\\a-long-path-to-force-wrapping\\more\\and-more\\and-more-text")},
        {0, "Multi", reg::kTypeMultiSz, sz(std::string("one\0two\0", 8))},
        {0, "Q", reg::kTypeQword, {1, 0, 0, 0, 0, 0, 0, 0}},
        {1, "Str", reg::kTypeSz, sz("C:\\Program Files\\路径 \"q\"")},
    };
    for (const auto& c : cases) {
        const auto& values = content.keys[c.key].values;
        auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.name == c.name; });
        ASSERT_NE(it, values.end()) << c.name;
        EXPECT_EQ(it->type, c.type) << c.name;
        EXPECT_EQ(it->data, c.data) << c.name;
    }

    // Comparing bytes also covers what the table leaves out: the BOM, line ends, the order of
    // values and where long data wraps.
    EXPECT_EQ(RegFile::format(content.keys, RegFileEncoding::utf16le), bytes);
}

TEST_P(RegKeyContract, ExportOfAKeyIsWhatRegExeWrites) {
    test::RegistrySandbox box(RegRoot::hkcu);
    std::string fixture = test::readBytes(test::testDataPath(kExportFixture));
    auto content = RegFile::parse(fixture);
    ASSERT_TRUE(content.ok());
    // Only the front of each path is replaced, so nested keys keep their tails and stay below the
    // sandbox key.
    for (auto& key : content.keys) {
        key.subPath.replace(0, std::string(kExportKey).size(), box.subPath());
    }
    ASSERT_EQ(RegFile::import(*platform::registry(), content.keys), reg::kSuccess);

    auto exported = RegFile::exportKey(*platform::registry(), RegRoot::hkcu, platform::RegView::v64, box.subPath());
    ASSERT_TRUE(exported);
    std::string expected = utf8Of(fixture);
    // The search starts over after each replacement, so it ends only if the sandbox path does not
    // itself contain kExportKey.
    for (std::size_t at; (at = expected.find(kExportKey)) != std::string::npos;) {
        expected.replace(at, std::string(kExportKey).size(), box.subPath());
    }
    EXPECT_EQ(utf8Of(*exported), expected);
    // utf8Of() has skipped the first two bytes, so the BOM is checked separately.
    EXPECT_EQ(exported->substr(0, 2), "\xFF\xFE");
    EXPECT_FALSE(
        RegFile::exportKey(*platform::registry(), RegRoot::hkcu, platform::RegView::v64, box.subPath("missing")));
}

TEST(RegFile, ReadsUtf8FilesWithRemovalsAndAbbreviatedRoots) {
    auto content = RegFile::parse(
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
        "; a comment\n"
        "[HKLM\\SOFTWARE\\A]\n"
        "\"Gone\"=-\n"
        "\"Wrapped\"=hex:01,\\\n"
        "   02\n"
        "[-HKEY_CURRENT_USER\\Software\\B]\n");
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.encoding, RegFileEncoding::utf8);
    ASSERT_EQ(content.keys.size(), 2u);
    EXPECT_EQ(content.keys[0].root, RegRoot::hklm);
    // A value written as "-" is kept in the list with its remove flag set, which is why Wrapped
    // sits at index 1.
    EXPECT_TRUE(content.keys[0].values[0].remove);
    EXPECT_EQ(content.keys[0].values[1].data, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(content.keys[1].remove);
    EXPECT_EQ(content.keys[1].subPath, "Software\\B");
}

TEST(RegFile, NamesTheFirstLineItCannotRead) {
    const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"hello\r\n", 1, "not a registry file"},
        {header + "\"v\"=\"x\"\r\n", 3, "must follow a [key]"},
        {header + "[HKEY_CLASSES_ROOT\\x]\r\n", 3, "unsupported root key"},
        {header + "[HKCU\\x\r\n", 3, "must end with ]"},
        {header + "[HKCU\\x]\r\n\"v\"=dword:123456789\r\n", 4, "dword:"},
        {header + "[HKCU\\x]\r\n\"v\"=hex:1g\r\n", 4, "hex data"},
        {header + "[HKCU\\x]\r\n\"v\"=\"open\r\n", 4, "not closed"},
        {header + "[HKCU\\x]\r\n\"v\"=hex:01,\\\r\n  zz\r\n", 4, "hex data"},
        {header + "[HKCU\\x]\r\nstray\r\n", 4, "expected a [key] line"},
        {header + "[HKCU\\x]\r\n\"v\"=str:x\r\n", 4, "unknown value data"},
    };
    for (const auto& c : cases) {
        auto content = RegFile::parse(c.text);
        EXPECT_EQ(content.errorLine, c.line) << c.text;
        EXPECT_NE(content.error.find(c.message), std::string::npos) << c.text << " -> " << content.error;
        // Keys read before the faulty line are dropped too, so a broken file leaves nothing to
        // import.
        EXPECT_TRUE(content.keys.empty());
    }
}

}  // namespace
}  // namespace kelvane
