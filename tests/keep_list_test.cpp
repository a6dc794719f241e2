// Which paths the keep-list holds, on Windows path rules in both builds, and
// how a policy file is read.
#include "data/policy/keep_list.h"

#include <gtest/gtest.h>

#include "core/utils/path_text.h"
#include "support/fake_file_system.h"

namespace kelvane {
namespace {

TEST(KeepList, HoldsMatchesOfPatternsPathsAndTheFoldersAboveThem) {
    test::FakeFileSystem fs;
    // Four entries of the user's own and a blank one, then one pattern and one folder from the
    // machine's policy. The origin matters later, since it decides the outcome that is reported.
    KeepList list({"*.kdbx", "D:\\Projects\\", "C:\\Data\\notes.txt", "C:\\Users\\*\\Secrets", "  "},
                  MachinePolicy{{"*.pst"}, {"E:\\Shared"}}, fs);
    struct Case {
        const char* path;
        const char* entry;  // nullptr: not held
        bool fromPolicy = false;
    };
    // A pattern without a folder is tried on each name along the path, so "old.kdbx" holds the
    // file inside it, but it must fit the whole name: "vault.kdbx.bak" goes free. A path entry
    // holds itself, what lies below it and the folders above it. It ends at a whole name, so
    // "Projects2" is not held by "Projects".
    const Case cases[] = {
        {"C:\\Users\\me\\vault.kdbx", "*.kdbx"},
        {"c:/users/ME/VAULT.KDBX", "*.kdbx"},             // any case, either separator
        {"C:\\Backups\\old.kdbx\\inside.txt", "*.kdbx"},  // a name on the way
        {"C:\\Users\\me\\vault.kdbx.bak", nullptr},
        {"D:\\Projects", "D:\\Projects\\"},
        {"d:\\projects\\app\\build\\x.obj", "D:\\Projects\\"},
        {"\\\\?\\D:\\Projects\\a.txt", "D:\\Projects\\"},  // a device prefix
        {"D:\\Projects2\\a.txt", nullptr},
        {"D:\\", "D:\\Projects\\"},  // removing it would take the entry
        {"C:\\Data\\notes.txt", "C:\\Data\\notes.txt"},
        {"C:\\Data\\notes.txt.old", nullptr},
        {"C:\\Users\\ann\\Secrets\\key.pem", "C:\\Users\\*\\Secrets"},
        {"C:\\Users\\ann\\Other\\key.pem", nullptr},
        {"F:\\mail\\archive.PST", "*.pst", true},
        {"E:\\Shared\\doc.txt", "E:\\Shared", true},
    };
    for (const Case& c : cases) {
        const auto hold = list.holds(c.path);
        if (!c.entry) {
            // The text after << is evaluated only when the check fails, and then hold has a value,
            // so reading its entry is valid.
            EXPECT_FALSE(hold) << c.path << " held by " << hold->entry;
            continue;
        }
        ASSERT_TRUE(hold) << c.path;
        // The entry comes back as it was written, with its closing separator, and not in the form
        // used for comparing.
        EXPECT_EQ(hold->entry, c.entry) << c.path;
        EXPECT_EQ(hold->outcome(), c.fromPolicy ? RemovalOutcome::heldByPolicy : RemovalOutcome::keepList) << c.path;
    }
    // Four of the user's and two of the policy's.
    EXPECT_EQ(list.entries().size(), 6u);  // the blank one is no entry
}

TEST(KeepList, AnEntryHoldsWhereItReallyLeadsAndScansNoteWhatTheyLeftOut) {
    test::FakeFileSystem fs;
    const std::string root = kPathSeparator == '/' ? "/" : "C:\\";
    const std::string link = root + "Link", real = root + "Real";
    fs.addDir(link);
    fs.addDir(real);
    // The fake file system now resolves Link to Real, though both are plain folders in it.
    fs.resolveAs(link, real);
    const KeepList list({link}, {}, fs);
    // The entry names Link, yet a path under Real is held too. Asking through holds() leaves no
    // note; only leavesOut() does, which is why a single note is expected below.
    EXPECT_TRUE(list.holds(joinPath(real, "file.txt")));
    EXPECT_FALSE(list.leavesOut(joinPath(root, "Other.txt")));
    EXPECT_TRUE(list.leavesOut(joinPath(link, "a.txt")));
    auto held = list.takeHeldBack();
    ASSERT_EQ(held.noted.size(), 1u);
    EXPECT_EQ(held.noted[0].path, joinPath(link, "a.txt"));
    // Taking the notes empties the list, so each one is handed out once.
    EXPECT_TRUE(list.takeHeldBack().noted.empty());
    // Past the first thousand only a count grows.
    for (std::size_t i = 0; i < KeepList::kMaxNoted + 5; ++i) list.leavesOut(joinPath(link, std::to_string(i)));
    // The notes were taken just before, so counting starts from zero: the first kMaxNoted paths
    // are noted in full and the last five only raise "more".
    held = list.takeHeldBack();
    EXPECT_EQ(held.noted.size(), KeepList::kMaxNoted);
    EXPECT_EQ(held.more, 5u);
}

TEST(KeepList, APolicyThatCannotBeReadHoldsEveryRemovalButHidesNothing) {
    // Valid JSON, but a number where true or false is expected, which spoils the policy as a
    // whole.
    MachinePolicy broken = MachinePolicy::parse("{\"plansOnly\": 1}");
    test::FakeFileSystem fs;
    const KeepList list({}, broken, fs);
    const auto hold = list.holds("C:\\anything.tmp");
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->outcome(), RemovalOutcome::heldByPolicy);
    // With no entry to blame, the problem found in the policy stands in its place, so the user can
    // see why the removal was held.
    EXPECT_EQ(hold->entry, "\"plansOnly\" is not of the expected type");
    // Scans still show the file: a broken policy stops removals, not the view of what is there.
    EXPECT_FALSE(list.leavesOut("C:\\anything.tmp"));
}

TEST(MachinePolicy, ReadsItsMembersAndTakesAnythingElseAsMalformed) {
    // In the raw string the backslashes are JSON's own escapes, so "D:\\Shared" there is read as a
    // path with a single backslash.
    MachinePolicy read = MachinePolicy::parse(
        R"({"keep": ["*.kdbx"], "protectedFolders": ["D:\\Shared"], "modulesOff": ["dups"],
            "junkCategoriesOff": ["browser-cache"], "plansOnly": false})");
    EXPECT_FALSE(read.problem);
    EXPECT_EQ(read.keep, std::vector<std::string>{"*.kdbx"});
    EXPECT_EQ(read.protectedFolders, std::vector<std::string>{"D:\\Shared"});
    EXPECT_TRUE(read.moduleOff("dups"));
    EXPECT_EQ(read.junkCategoriesOff, std::set<std::string>{"browser-cache"});
    EXPECT_FALSE(read.removesNothing());
    EXPECT_TRUE(MachinePolicy::parse("{\"plansOnly\": true}").removesNothing());

    // A misspelt member such as "planOnly" is an error and not ignored, since a policy that
    // silently lost a restriction would allow more than was meant. A blank entry under "keep" is
    // an error too, whereas KeepList just drops one from the user's list.
    const std::pair<const char*, const char*> malformed[] = {
        {"", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"planOnly": true})", "unknown member \"planOnly\""},
        {R"({"keep": "*.kdbx"})", "\"keep\" is not of the expected type"},
        {R"({"keep": [""]})", "\"keep\" is not of the expected type"},
        {R"({"modulesOff": ["diskmap"]})", "unknown module \"diskmap\""},
        {R"({"junkCategoriesOff": ["cookies"]})", "unknown junk category \"cookies\""},
    };
    for (const auto& [text, problem] : malformed) {
        MachinePolicy policy = MachinePolicy::parse(text);
        ASSERT_TRUE(policy.problem) << text;
        // Only the beginning is compared, which leaves room for details after it.
        EXPECT_TRUE(policy.problem->starts_with(problem)) << *policy.problem;
        // Failing to read counts as the strictest policy: nothing may be removed.
        EXPECT_TRUE(policy.removesNothing()) << text;
        EXPECT_TRUE(policy.keep.empty() && policy.modulesOff.empty()) << text;
    }
}

}  // namespace
}  // namespace kelvane
