/*
 * Checks RegKey, through which registry keys are opened, read, listed and deleted. The TEST_P
 * cases belong to a shared contract and get their backend as a parameter; each works under its own
 * RegistrySandbox, with LogCapture or RecordingRegistry showing what was logged or called. The
 * TEST cases at the end need no backend parameter: they install an in-memory registry to stage
 * failing enumerations and denied access, or check plain conversions.
 */
#include "platform/registry/reg_key.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/registry/in_memory_registry.h"
#include "support/log_capture.h"
#include "support/recording_registry.h"
#include "support/registry_contract.h"

namespace kelvane {
namespace {
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;
using test::RegistrySandbox;
using test::RegKeyContract;
namespace reg = platform::reg;

TEST_P(RegKeyContract, OpenGivesDisplayPathsAndNullForMissingKeys) {
    RegistrySandbox box(RegRoot::hkcu);
    // An empty subpath opens the root itself, and its display path then has no trailing backslash.
    auto root = RegKey::open(RegRoot::hkcu, "", RegView::v64);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->path(), "HKCU");
    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->path(), "HKCU\\" + box.subPath());
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, box.subPath("missing"), RegView::v64));
    EXPECT_FALSE(key->openSubKey("missing"));
}

TEST_P(RegKeyContract, ThirtyTwoBitViewOfHklmSoftwareIsWow6432Node) {
    RegistrySandbox box(RegRoot::hklm);
    // Both keys are made under the same path, each through another view, so each may appear only
    // in the view that made it.
    box.createKey("only64", RegView::v64);
    box.createKey("only32", RegView::v32);

    auto view64 = RegKey::open(RegRoot::hklm, box.subPath(), RegView::v64);
    auto view32 = RegKey::open(RegRoot::hklm, box.subPath(), RegView::v32);
    ASSERT_TRUE(view64 && view32);
    EXPECT_EQ(view64->enumSubKeyNames(), std::vector<std::string>{"only64"});
    EXPECT_EQ(view32->enumSubKeyNames(), std::vector<std::string>{"only32"});
    // The display path is the one asked for. It does not show the redirection, so view() is needed
    // to tell the two keys apart.
    EXPECT_EQ(view32->path(), "HKLM\\" + box.subPath());
    EXPECT_EQ(view32->view(), RegView::v32);

    // Cuts off "SOFTWARE\" to get the name below that key, so the sandbox path must start with it.
    std::string name = box.subPath().substr(std::string("SOFTWARE\\").size());
    auto software32 = RegKey::open(RegRoot::hklm, "SOFTWARE", RegView::v32);
    ASSERT_TRUE(software32);
    EXPECT_EQ(software32->path(), "HKLM\\SOFTWARE");
    auto child = software32->openSubKey(name);
    ASSERT_TRUE(child);  // children inherit the view
    EXPECT_EQ(child->enumSubKeyNames(), std::vector<std::string>{"only32"});
    // Seen through the 64-bit view, the 32-bit keys lie under Wow6432Node, so this reaches the
    // same key without asking for v32.
    auto wow = RegKey::open(RegRoot::hklm, "SOFTWARE\\Wow6432Node\\" + name, RegView::v64);
    ASSERT_TRUE(wow);
    EXPECT_EQ(wow->enumSubKeyNames(), std::vector<std::string>{"only32"});
}

TEST_P(RegKeyContract, WritableKeyOpensItsSubkeysReadOnly) {
    RegistrySandbox box(RegRoot::hkcu);
    box.setString("", "own", "x");
    box.setString("child", "v", "x");
    test::LogCapture log;

    auto parent = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64, /*writable=*/true);
    ASSERT_TRUE(parent);
    auto child = parent->openSubKey("child");
    ASSERT_TRUE(child);
    // openSubKey() does not hand on the parent's write access. The delete is refused with 5,
    // access denied, and the value is still readable afterwards.
    EXPECT_FALSE(child->deleteValue("v"));
    EXPECT_TRUE(log.contains("RegDeleteValue(HKCU\\" + box.subPath("child") + "\\v) rc=5", "RegistryReader"));
    EXPECT_EQ(child->readString("v"), "x");

    EXPECT_TRUE(parent->deleteValue("own"));
    EXPECT_FALSE(parent->readString("own"));
    auto readOnly = RegKey::open(RegRoot::hkcu, box.subPath("child"), RegView::v64);
    EXPECT_FALSE(readOnly->deleteValue("v"));
    // Changing a child takes a writable open of its own. The value is still there to delete
    // because both earlier attempts were refused.
    auto writableChild = RegKey::open(RegRoot::hkcu, box.subPath("child"), RegView::v64, true);
    EXPECT_TRUE(writableChild->deleteValue("v"));
}

TEST_P(RegKeyContract, ReadsStringsAndDwordsByType) {
    RegistrySandbox box(RegRoot::hkcu);
    box.setString("", "text", "C:\\Program Files\\Kelvane 路径");
    box.setRaw("", "noNul", reg::kTypeSz, test::utf16Bytes("abc"));  // stored without NUL
    box.setRaw("", "empty", reg::kTypeSz, {});
    box.setString("", "expand", "%ProgramFiles%\\App", reg::kTypeExpandSz);
    box.setDword("", "max", 0xFFFFFFFF);
    box.setDword("", "zero", 0);
    box.setRaw("", "binary", reg::kTypeBinary, {1, 2, 3, 4});
    box.setString("", "sz4", "a");  // 4 bytes of REG_SZ: the right size, the wrong type

    struct Case {
        std::string name;
        std::optional<std::string> text;
        std::optional<std::uint32_t> dword;
    };
    // nullopt stands for a missing value or one of another type, so a stored 0 or an empty string
    // must still come back as a value. The type decides, not the size: four bytes of REG_BINARY
    // are no number. Expandable strings are returned with their %variables% as stored.
    const Case cases[] = {
        {"text", "C:\\Program Files\\Kelvane 路径", std::nullopt},
        {"noNul", "abc", std::nullopt},
        {"empty", "", std::nullopt},
        {"expand", "%ProgramFiles%\\App", std::nullopt},
        {"max", std::nullopt, 4294967295u},
        {"zero", std::nullopt, 0u},
        {"binary", std::nullopt, std::nullopt},
        {"sz4", "a", std::nullopt},
        {"missing", std::nullopt, std::nullopt},
    };
    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    for (const auto& c : cases) {
        EXPECT_EQ(key->readString(c.name), c.text) << c.name;
        EXPECT_EQ(key->readDword(c.name), c.dword) << c.name;
    }
}

TEST_P(RegKeyContract, EnumeratesSubkeysWithDetailsAndNamedValues) {
    RegistrySandbox box(RegRoot::hkcu);
    box.createKey("Alpha\\One");
    box.createKey("Alpha\\Two");
    box.setString("Alpha", "v", "x");
    box.createKey("Beta");
    box.setString("", "", "default value");
    box.setString("", "name", "x");
    box.setDword("", "number", 7);

    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->enumSubKeyNames(), (std::vector<std::string>{"Alpha", "Beta"}));

    auto details = key->enumSubKeys();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].name, "Alpha");
    EXPECT_EQ(details[0].subKeyCount, 2);
    EXPECT_EQ(details[0].valueCount, 1);
    EXPECT_EQ(details[1].subKeyCount, 0);
    // An hour leaves ample room for rounding and slow runs, yet a time still counted from 1601
    // would miss it by centuries.
    auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(now - details[0].lastWriteTime), std::chrono::hours(1));

    auto values = key->enumValues();
    ASSERT_EQ(values.size(), 2u);  // the default value is not listed
    EXPECT_EQ(values[0].name, "name");
    EXPECT_EQ(values[0].type, reg::kTypeSz);
    EXPECT_EQ(values[1].name, "number");
    EXPECT_EQ(values[1].type, reg::kTypeDword);
}

TEST_P(RegKeyContract, DeletesSubtreesAndValuesAndLogsFailures) {
    RegistrySandbox box(RegRoot::hkcu);
    box.setString("Doomed\\Deep\\Deeper", "v", "x");
    box.createKey("Kept");
    test::LogCapture log;

    // This key is opened read-only, and deleteSubTree() works through it all the same.
    // deleteValue() needs write access, hence the second, writable key below.
    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->deleteSubTree("Doomed"));
    EXPECT_EQ(key->enumSubKeyNames(), std::vector<std::string>{"Kept"});

    // The tree is gone by now, so the second attempt fails with 2, not found, and the log names
    // the full path of the child.
    EXPECT_FALSE(key->deleteSubTree("Doomed"));
    EXPECT_TRUE(log.contains("RegDeleteTree(HKCU\\" + box.subPath() + "\\Doomed) rc=2", "RegistryReader"));

    auto writable = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64, true);
    EXPECT_FALSE(writable->deleteValue("absent"));
    EXPECT_TRUE(log.contains("RegDeleteValue(HKCU\\" + box.subPath() + "\\absent) rc=2", "RegistryReader"));
}

TEST_P(RegKeyContract, EmptyNameNeverEmptiesTheKeyItself) {
    RegistrySandbox box(RegRoot::hkcu);
    box.createKey("Kept");
    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    // For RegDeleteTree, no subkey name means everything inside the open key. An empty name
    // therefore has to fail here, or one blank string would wipe Kept and all its siblings.
    EXPECT_FALSE(key->deleteSubTree(""));
    EXPECT_EQ(key->enumSubKeyNames(), std::vector<std::string>{"Kept"});
}

TEST_P(RegKeyContract, ClosedKeyAnswersEmptyWithoutCallingTheRegistry) {
    RegistrySandbox box(RegRoot::hkcu);
    box.setString("Child", "v", "x");
    // The sandbox is filled before the recorder is put in place, so those calls stay out of the
    // list compared at the end.
    auto recording = std::make_shared<test::RecordingRegistry>(platform::registry());
    test::ScopedRegistry scope(recording);

    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64, true);
    ASSERT_TRUE(key);
    key->close();
    // Closing twice is allowed; the second call must not reach the registry, where the handle is
    // no longer valid.
    key->close();
    EXPECT_TRUE(key->closed());
    EXPECT_FALSE(key->openSubKey("Child"));
    EXPECT_FALSE(key->readString("v"));
    EXPECT_TRUE(key->enumSubKeyNames().empty());
    EXPECT_TRUE(key->enumSubKeys().empty());
    EXPECT_TRUE(key->enumValues().empty());
    EXPECT_FALSE(key->deleteSubTree("Child"));
    EXPECT_FALSE(key->deleteValue("v"));
    // The whole list is compared, so a single registry call from any of the questions above would
    // fail the test.
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"openKey " + box.subPath(), "closeKey"}));
}

TEST_P(RegKeyContract, MovedKeyClosesOnceWhenItsLastOwnerGoes) {
    RegistrySandbox box(RegRoot::hkcu);
    auto recording = std::make_shared<test::RecordingRegistry>(platform::registry());
    test::ScopedRegistry scope(recording);
    {
        auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
        ASSERT_TRUE(key);
        // The move hands the handle over and leaves key closed. Both objects are destroyed at the
        // end of the block, but only moved still has something to close.
        RegKey moved = std::move(*key);
        EXPECT_TRUE(key->closed());
        EXPECT_FALSE(moved.closed());
    }
    // Counted after the block, when both destructors have run: 0 would mean a leaked handle, 2 a
    // double close.
    EXPECT_EQ(std::count(recording->calls.begin(), recording->calls.end(), "closeKey"), 1);
}

// An instantiation covers the whole suite, so RegKeyContract cases from other test files linked
// into the same program run against this backend too.
INSTANTIATE_TEST_SUITE_P(InMemory, RegKeyContract, ::testing::Values(test::inMemoryRegistryBackend()),
                         test::backendName);

// Behaviour only the in-memory registry can stage.

TEST(RegKey, FileTimeConvertsToWholeUtcSecondsAndClampsBefore1970) {
    using namespace std::chrono;
    // The FILETIME of 1970-01-01, in ticks of 100 nanoseconds since 1601; 10'000'000 ticks make
    // one second.
    constexpr std::uint64_t k1970 = 116'444'736'000'000'000ULL;
    struct Case {
        std::uint64_t fileTime;
        sys_seconds expected;
    };
    // Parts of a second are cut off: 9'999'999 ticks past 1970 still give 0, one more gives 1.
    // Earlier times give 0 as well, where a plain unsigned subtraction would wrap to a huge value.
    // The last row is (133'000'000'000'000'000 - k1970) / 10'000'000 = 1'655'526'400.
    const Case cases[] = {
        {0, sys_seconds{}},
        {k1970 - 1, sys_seconds{}},
        {k1970, sys_seconds{}},
        {k1970 + 9'999'999, sys_seconds{}},
        {k1970 + 10'000'000, sys_seconds{seconds{1}}},
        {133'000'000'000'000'000ULL, sys_seconds{seconds{1'655'526'400}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegKey::fileTimeToUtc(c.fileTime), c.expected) << c.fileTime;
    }
}

TEST(RegKey, EnumerationErrorsEndTheListAndLogWhereTheyHappened) {
    auto memory = std::make_shared<platform::InMemoryRegistry>();
    auto recording = std::make_shared<test::RecordingRegistry>(memory);
    test::ScopedRegistry scope(recording);
    RegistrySandbox box(RegRoot::hkcu);
    box.createKey("A");
    box.createKey("B");
    box.setString("", "one", "1");
    box.setString("", "two", "2");
    // From here on, reading index 1 of a list fails with code 5. Index 0 still works, so each
    // listing below returns one entry out of two.
    recording->failEnumerationAt(1, 5);
    test::LogCapture log;

    auto key = RegKey::open(RegRoot::hkcu, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->enumSubKeyNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(log.entries().empty());  // the cheap listing stops silently
    // The detailed listing meets the same error but logs it, with the failing index in brackets.
    // The entry read before it is kept.
    EXPECT_EQ(key->enumSubKeys().size(), 1u);
    EXPECT_TRUE(log.contains("RegEnumKeyEx rc=5 at HKCU\\" + box.subPath() + "[1]", "RegistryReader"));
    EXPECT_EQ(key->enumValues().size(), 1u);
    EXPECT_TRUE(log.contains("RegEnumValue rc=5 at HKCU\\" + box.subPath() + "[1]", "RegistryReader"));
}

TEST(RegKey, DeniedKeysDoNotOpenOrDeleteAndListWithoutDetails) {
    auto memory = std::make_shared<platform::InMemoryRegistry>();
    test::ScopedRegistry scope(memory);
    RegistrySandbox box(RegRoot::hklm);
    box.setString("Locked\\Inner", "v", "x");
    memory->setAccessDenied(RegRoot::hklm, box.subPath("Locked"), true);
    test::LogCapture log;

    // The caller gets the same null for a denied key as for a missing one.
    EXPECT_FALSE(RegKey::open(RegRoot::hklm, box.subPath("Locked"), RegView::v64));
    auto key = RegKey::open(RegRoot::hklm, box.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    // The name comes from the parent, so Locked is listed although it is denied. Its counts need
    // the key itself opened, so subKeyCount stays 0 even though Inner exists.
    auto details = key->enumSubKeys();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].subKeyCount, 0);  // could not be opened
    EXPECT_FALSE(key->deleteSubTree("Locked"));
    EXPECT_TRUE(log.contains("RegDeleteTree(HKLM\\" + box.subPath() + "\\Locked) rc=5"));
    // Access is given back while box is still alive, so nothing it does on leaving scope meets a
    // denied key.
    memory->setAccessDenied(RegRoot::hklm, box.subPath("Locked"), false);
}

TEST(RegKey, PrintsEnumerationsAsTypeDotValue) {
    EXPECT_EQ(platform::toString(RegRoot::hklm), "RegRoot.hklm");
    EXPECT_EQ(platform::toString(RegView::v32), "RegView.v32");
}

}  // namespace
}  // namespace kelvane
