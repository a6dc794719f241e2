/*
 * Checks how installed programs are read from the registry's uninstall keys and then matched to
 * folders and registry key names. The first tests pin the normal forms of locations, names and
 * dates, on which the matching rests. The index tests use a small hand-made inventory. The last
 * test writes uninstall entries into sandboxes, builds the real inventory from them and checks
 * which entries survive, in what order and with which fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/repositories/installed_program_index.h"
#include "data/repositories/installed_programs_repository.h"
#include "support/log_capture.h"
#include "support/registry_contract.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;
using test::InstalledProgramsOnRegistry;
using test::RegistrySandbox;
using namespace std::chrono;

TEST(InstalledProgramsRepository, NormalisesInstallLocations) {
    struct Case {
        std::optional<std::string> raw;
        std::optional<std::string> expected;
    };
    // The third case shows the steps together: the outer blanks go, slashes turn into backslashes,
    // "." vanishes, ".." takes "Tool" with it, the doubled separator at the end is dropped and the
    // letters are lowered, which leaves "c:\apps\kit". A drive root loses its separator as well
    // and becomes "c:". Text with nothing left in it gives no location rather than an empty one.
    const Case cases[] = {
        {"C:\\Program Files\\Foo\\", "c:\\program files\\foo"},
        {"\"D:\\Games\\X\\\"", "d:\\games\\x"},
        {"  C:/Apps/./Tool/../Kit//  ", "c:\\apps\\kit"},
        {"C:\\", "c:"},
        {"\\\\Server\\Share\\App\\", "\\\\server\\share\\app"},
        {"\"\"", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstalledProgramsRepository::normalizeLocation(c.raw), c.expected) << c.raw.value_or("<null>");
    }
}

TEST(InstalledProgram, NormalisesNamesToAsciiLettersAndDigits) {
    // Blanks and punctuation vanish and letters are lowered, so different spellings of a name
    // share one key.
    EXPECT_EQ(InstalledProgram::normalize("Foo Bar, Inc."), "foobarinc");
    // Characters outside ASCII are dropped, not transliterated. A name written wholly in them
    // would end up with an empty key.
    EXPECT_EQ(InstalledProgram::normalize("微软 Office 2019"), "office2019");
    EXPECT_EQ(InstalledProgram::normalize("  "), "");
}

TEST(InstalledProgram, InstallDateIsAnEightDigitLocalDate) {
    struct Case {
        std::string text;
        std::optional<local_days> expected;
    };
    // February 2023 has 28 days, so day 30 lies two past its end and gives 2 March; in the leap
    // year 2024 it gives 1 March. Month 13 and day 0 are refused instead of rolling over.
    // "+2023011" has eight characters, so a check of the length alone would let it through.
    const Case cases[] = {
        {"20230115", local_days{2023y / 1 / 15}},
        {"20230230", local_days{2023y / 3 / 2}},  // past the month's end rolls over
        {"20240230", local_days{2024y / 3 / 1}},
        {"2023-1-1", std::nullopt},
        {"20231301", std::nullopt},
        {"20230100", std::nullopt},
        {"2023011", std::nullopt},
        {"2023011x", std::nullopt},
        {"+2023011", std::nullopt},
    };
    for (const auto& c : cases) {
        InstalledProgram program{.name = "x", .installDate = c.text};
        EXPECT_EQ(program.installDateTime(), c.expected) << c.text;
    }
    EXPECT_EQ(InstalledProgram{.name = "x"}.installDateTime(), std::nullopt);
}

InstalledProgramIndex sampleIndex() {
    // The keys that matter below are "foobarstudio", "tool", "foobar" from the publisher, and
    // "abc". The locations are given in normal form already, as the repository would deliver them.
    return InstalledProgramIndex({
        {.name = "Foobar Studio", .installLocation = "c:\\program files\\foo\\bin"},
        {.name = "Tool", .publisher = "Foo Bar"},
        {.name = "  "},  // listed, but its empty key never matches
        {.name = "Abc"},
    });
}

TEST(InstalledProgramIndex, MatchesDirectoriesByLocationThenNameThenPublisher) {
    auto index = sampleIndex();
    // "c:" is the normal form of a drive root, so this program claims all paths on that drive and
    // none on another.
    auto rooted = InstalledProgramIndex(std::vector<InstalledProgram>{{.name = "Everywhere", .installLocation = "c:"}});
    // The inventory lower-cases ASCII only; the rest must still meet any case.
    auto unicode = InstalledProgramIndex(
        std::vector<InstalledProgram>{{.name = "Ärger", .installLocation = "c:\\program files\\Ärger"},
                                      {.name = "Редактор", .installLocation = "d:\\программы\\Редактор"}});
    struct Case {
        const InstalledProgramIndex* index;
        std::string path;
        bool expected;
    };
    // Name keys match by containment in either direction, but the contained one needs four
    // characters: "foob" lies within "foobar" and "tool" within "tools", while "foo" and "abc" are
    // too short and need an equal key. Locations are compared by whole folder names, so
    // "Программы2" is not inside or above "Программы". "Редактор" has an empty name key, so its
    // matches can come from the location alone.
    const Case cases[] = {
        {&index, "C:\\PROGRAM FILES\\FOO\\BIN", true},           // the location itself
        {&index, "C:\\Program Files\\Foo\\bin\\plugins", true},  // inside it
        {&index, "C:\\Program Files\\Foo", true},                // contains it
        {&index, "C:\\Program Files", true},
        {&index, "C:/Program Files/Foo/bin/../bin", true},
        {&index, "D:\\Data\\Foo", false},  // "foo" is too short to be contained
        {&index, "D:\\Data\\Foob", true},
        {&index, "D:\\Data\\FooBar", true},            // equals the publisher key
        {&index, "D:\\Data\\Foo Bar Software", true},  // contains the publisher key
        {&index, "D:\\Data\\Tools\\", true},           // contains the name key "tool"
        {&index, "D:\\Data\\abc", true},               // equal, however short
        {&index, "D:\\Data\\abcd", false},             // a 3-letter name matches only itself
        {&index, "D:\\Data\\ab", false},
        {&index, "D:\\Data\\Unrelated", false},
        {&index, "D:\\Data\\!!!", false},
        {&rooted, "C:\\Anything\\Else", true},
        {&rooted, "D:\\Anything", false},
        {&unicode, "C:\\PROGRAM FILES\\ärger\\bin", true},
        {&unicode, "D:\\ПРОГРАММЫ\\редактор", true},
        {&unicode, "D:\\Программы", true},  // contains it
        {&unicode, "D:\\Программы2\\редактор", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.index->matchesPath(c.path), c.expected) << c.path;
    }
}

TEST(InstalledProgramIndex, MatchesRegistryKeyNamesByPublisherOrName) {
    auto index = sampleIndex();
    struct Case {
        std::string name;
        bool expected;
    };
    // A key name has no location to go by, so only the name and publisher keys count. The length
    // rule is the same as for folders: "Foo" fails though "foobar" contains it, and "ToolKit"
    // passes because it contains "tool". The empty name and "..." both normalise to nothing and
    // match nothing.
    const Case cases[] = {
        {"Foo Bar Software", true}, {"FOOBAR", true}, {"Foo", false}, {"Tool", true}, {"ToolKit", true}, {"Abc", true},
        {"Microsoft", false},       {"", false},      {"...", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.matchesPublisherKey(c.name), c.expected) << c.name;
    }
}

const std::string kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Each sandbox is one uninstall entry that stands for one rule. Twelve entries are written and
// seven must survive: four from the machine's 64-bit view, one from its 32-bit view and two from
// the user's key.
TEST_P(InstalledProgramsOnRegistry, BuildsTheInventoryFromTheThreeUninstallKeys) {
    RegistrySandbox both(RegRoot::hklm, kUninstall);
    both.setString("", "DisplayName", "Kv Same");
    both.setString("", "InstallLocation", "C:\\Kv\\Same\\");
    both.setString("", "DisplayName", "Kv Same", platform::reg::kTypeSz, RegView::v32);
    // Quoted and without the closing separator, yet it normalises to the same "c:\kv\same" as the
    // 64-bit entry, which makes the two duplicates.
    both.setString("", "InstallLocation", "\"C:\\Kv\\Same\"", platform::reg::kTypeSz, RegView::v32);
    RegistrySandbox only32(RegRoot::hklm, kUninstall);
    only32.setString("", "DisplayName", "Kv Wow", platform::reg::kTypeSz, RegView::v32);
    RegistrySandbox sameAgain(RegRoot::hkcu, kUninstall);
    // Differs from the machine's entry only in case and is dropped, as duplicates are found
    // without regard to case and across roots.
    sameAgain.setString("", "DisplayName", "KV SAME");
    sameAgain.setString("", "InstallLocation", "c:\\kv\\same");
    RegistrySandbox otherPlace(RegRoot::hkcu, kUninstall);
    // The same name in another place is another program, so this entry stays.
    otherPlace.setString("", "DisplayName", "kv same");
    otherPlace.setString("", "InstallLocation", "C:\\Kv\\Other");
    RegistrySandbox hidden(RegRoot::hklm, kUninstall);
    hidden.setString("", "DisplayName", "Kv Hidden");
    // A SystemComponent of 1 keeps the entry out of the inventory.
    hidden.setDword("", "SystemComponent", 1);
    RegistrySandbox update(RegRoot::hklm, kUninstall);
    update.setString("", "DisplayName", "Kv Update");
    // An entry that names a parent is left out as well.
    update.setString("", "ParentKeyName", "Kv Same");
    RegistrySandbox emptyParent(RegRoot::hklm, kUninstall);
    emptyParent.setString("", "DisplayName", "Kv Empty Parent");
    // An empty parent name and a SystemComponent of 0 count as if they were not set, so this entry
    // is listed.
    emptyParent.setString("", "ParentKeyName", "");
    emptyParent.setDword("", "SystemComponent", 0);
    RegistrySandbox full(RegRoot::hkcu, kUninstall);
    // The blank at the end is deliberate: the name is expected back untrimmed.
    full.setString("", "DisplayName", "Kv Full ");
    full.setString("", "Publisher", "  Kelvane  ");
    full.setString("", "DisplayVersion", " 1.2 ");
    full.setString("", "InstallDate", "20240131");
    full.setString("", "UninstallString", "  \"C:\\Kv\\unins.exe\" /S  ", platform::reg::kTypeExpandSz);
    full.setDword("", "EstimatedSize", 2048);
    RegistrySandbox zero(RegRoot::hklm, kUninstall);
    zero.setString("", "DisplayName", "Kv Zero");
    // A size of zero and a blank uninstall command are read as absent, while the empty publisher
    // stays an empty string.
    zero.setDword("", "EstimatedSize", 0);
    zero.setString("", "UninstallString", "   ");
    zero.setString("", "Publisher", "");
    RegistrySandbox blanks(RegRoot::hklm, kUninstall);
    // A name of blanks is still a name and gets listed; the empty one of the next sandbox is not.
    blanks.setString("", "DisplayName", "  ");
    RegistrySandbox unnamed(RegRoot::hklm, kUninstall);
    unnamed.setString("", "DisplayName", "");
    unnamed.setString("", "Publisher", "Kv Nameless");
    // Has to exist before build() runs, or the line it logs would be missed.
    test::LogCapture log;

    auto index = InstalledProgramsRepository().build();
    std::vector<InstalledProgram> ours;
    for (const auto& program : index.programs()) {
        // The registry may hold other programs besides those written here, so only keys with the
        // sandbox prefix are judged.
        if (program.keyPath.find("KelvaneTest-") != std::string::npos) ours.push_back(program);
    }
    // The pointers lead into "ours", which must not change after this.
    auto find = [&](const std::string& keyPath) -> const InstalledProgram* {
        for (const auto& program : ours) {
            if (program.keyPath == keyPath) return &program;
        }
        return nullptr;
    };
    // Machine 64-bit entries first, then 32-bit, then the user's. Within one key the order is the
    // registry's order of the sandbox names, which depends on how many sandboxes earlier tests made.
    std::vector<std::string> listed;
    for (const auto& program : ours) listed.push_back(program.name);
    ASSERT_EQ(listed.size(), 7u);
    // Takes the half-open range from "from" up to "to" and sorts it, so a check fixes which group
    // an entry belongs to but not its place within the group.
    const auto sortedNames = [&listed](std::size_t from, std::size_t to) {
        std::vector<std::string> names(listed.begin() + from, listed.begin() + to);
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sortedNames(0, 4), (std::vector<std::string>{"  ", "Kv Empty Parent", "Kv Same", "Kv Zero"}));
    EXPECT_EQ(sortedNames(4, 5), (std::vector<std::string>{"Kv Wow"}));
    // Sorting goes by bytes: the capital "K" comes before the small "k".
    EXPECT_EQ(sortedNames(5, 7), (std::vector<std::string>{"Kv Full ", "kv same"}));

    // The key path does not tell the view: "only32" is found below by the same form of path. That
    // the 32-bit twin was dropped shows in the slice above, which holds "Kv Wow" alone.
    const InstalledProgram* same = find("HKLM\\" + both.subPath());
    ASSERT_TRUE(same);  // the 64-bit entry wins; its 32-bit twin is dropped
    EXPECT_EQ(same->installLocation, "c:\\kv\\same");
    EXPECT_TRUE(find("HKLM\\" + only32.subPath()));  // shown with the path as written
    EXPECT_EQ(find("HKCU\\" + otherPlace.subPath())->installLocation, "c:\\kv\\other");

    const InstalledProgram* f = find("HKCU\\" + full.subPath());
    ASSERT_TRUE(f);
    // The publisher keeps its outer blanks, while the version and the uninstall command are
    // trimmed.
    EXPECT_EQ(f->publisher, "  Kelvane  ");
    EXPECT_EQ(f->displayVersion, "1.2");
    EXPECT_EQ(f->installDate, "20240131");
    EXPECT_EQ(f->uninstallString, "\"C:\\Kv\\unins.exe\" /S");
    EXPECT_EQ(f->estimatedSizeKb, 2048u);
    // The registry gives the size in units of 1024 bytes, so 2048 becomes 2097152.
    EXPECT_EQ(f->sizeBytes(), 2048 * 1024);
    EXPECT_EQ(f->installLocation, std::nullopt);

    const InstalledProgram* z = find("HKLM\\" + zero.subPath());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->estimatedSizeKb, std::nullopt);
    EXPECT_EQ(z->uninstallString, std::nullopt);
    EXPECT_EQ(z->publisher, "");
    // Listed, but with an empty key it can match no folder by name.
    EXPECT_EQ(find("HKLM\\" + blanks.subPath())->matchKey(), "");

    // The logged number covers the whole index, so it is compared with that and not with the seven
    // entries from the sandboxes.
    EXPECT_TRUE(log.contains("enumerated " + std::to_string(index.programs().size()) + " installed programs",
                             "InstalledPrograms"));
}

INSTANTIATE_TEST_SUITE_P(InMemory, InstalledProgramsOnRegistry, ::testing::Values(test::inMemoryRegistryBackend()),
                         test::backendName);

}  // namespace
}  // namespace kelvane
