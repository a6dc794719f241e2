/*
 * Walks real folders made on disk to pin two things: how a symbolic link is classified, and what
 * the operating system's refusal to open a folder looks like to the caller. Each test collects
 * what the two callbacks of walk receive and compares it with the exact expected paths or
 * messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/scanners/directory_walker.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(DirectoryWalkerPosix, SymbolicLinkToFolderIsALinkAndNotEntered) {
    test::TempDir tmp;
    std::string outside = tmp.writeFile("outside/big.bin", 10);
    tmp.makeDir("root");
    ASSERT_EQ(::symlink(tmp.join("outside").c_str(), tmp.join("root/link").c_str()), 0);
    std::vector<std::string> paths;
    // Starts as other, so the last check can't pass unless the entry callback ran and gave link.
    platform::EntryType linkType = platform::EntryType::other;
    DirectoryWalker().walk(
        tmp.join("root"),
        [&](const std::string& path, const platform::DirEntry& e) {
            paths.push_back(path);
            linkType = e.type;
            return DirectoryWalker::Flow::proceed;
        },
        [](const std::string&, const std::string&) { return DirectoryWalker::Flow::proceed; });
    EXPECT_EQ(paths, std::vector<std::string>{tmp.join("root/link")});
    EXPECT_EQ(linkType, platform::EntryType::link);
}

TEST(DirectoryWalkerPosix, UnreadableSubfolderIsReportedWithTheOsMessage) {
    // Root bypasses permission bits, so mode 0 would not make the listing fail and no error would
    // arrive.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    test::TempDir tmp;
    tmp.writeFile("root/locked/x.bin", 1);
    ::chmod(tmp.join("root/locked").c_str(), 0);
    std::vector<std::string> errors;
    DirectoryWalker().walk(
        tmp.join("root"), [](const std::string&, const platform::DirEntry&) { return DirectoryWalker::Flow::proceed; },
        [&](const std::string& dir, const std::string& message) {
            errors.push_back(dir + ": " + message);
            return DirectoryWalker::Flow::proceed;
        });
    EXPECT_EQ(errors, std::vector<std::string>{tmp.join("root/locked") + ": Permission denied"});
}

}  // namespace
}  // namespace kelvane
