#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace kelvane::test {

// An in-memory tree for staging what a real disk will not do on demand:
// folders that refuse listing, entries that vanish before their metadata is
// read, links. Paths use the platform separator; listing order is insertion
// order. Records every folder it was asked to list.
class FakeFileSystem final : public platform::FileSystem {
public:
    void addDir(const std::string& path);
    void addFile(const std::string& path, std::int64_t size, std::int64_t modifiedMs = 0);
    void addLink(const std::string& path);
    // A second name for the file at `existing` (a hard link): its identity,
    // listed with the size and time the file had by then.
    void addHardLink(const std::string& path, const std::string& existing, std::int64_t size, std::int64_t modifiedMs);
    // Listing `dir` fails with `message` (after `entriesFirst` entries, if any).
    void failListing(const std::string& dir, const std::string& message);
    // The entry is listed but its metadata read fails (it vanished).
    void vanish(const std::string& path, const std::string& message = "No such file or directory");

    // Removing the file at `path` fails with `message` (a locked file).
    void failRemoval(const std::string& path, const std::string& message);
    // Files of one size hold the same bytes unless given other content here.
    void setContent(const std::string& path, std::string content);

    // What stands at `path` is swapped for a new object of the same kind
    // (a new identity), as when a folder is replaced by a link after a scan.
    void replace(const std::string& path);
    // `resolve(path)` and the vetted final path of everything below `path`
    // lead to `target` (a link or substituted drive on the way).
    void resolveAs(const std::string& path, const std::string& target);
    FileIdentity identityOf(const std::string& path) const;

    using platform::FileSystem::list;
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override;
    bool directoryExists(const std::string& path) override;
    platform::RemoveResult removeFile(const std::string& path, const FileIdentity& expected,
                                      const platform::PathVet& vet) override;
    platform::EntryInfo inspect(const std::string& path) override;
    platform::ResolvedPath resolve(const std::string& path) override;
    platform::ContentComparison compareContents(const std::string& a, const FileIdentity& expectedA,
                                                const std::string& b, const FileIdentity& expectedB,
                                                std::stop_token stop) override;

    std::vector<std::string> listed;
    std::vector<std::string> removeRequests;  // every path removeFile was called with

    // Testing whether `path` is a directory fails with `message`.
    void failProbe(const std::string& path, const std::string& message);
    platform::DirectoryProbe probeDirectory(const std::string& path) override;

private:
    // Scanners may list folders from several threads at once.
    std::mutex _listMutex;
    std::map<std::string, std::string> _probeFailures;

    void addEntry(const std::string& path, platform::DirEntry entry);
    std::map<std::string, std::vector<platform::DirEntry>> _dirs;
    std::map<std::string, std::string> _failures;
    std::map<std::string, std::string> _removalFailures;
    std::map<std::string, std::string> _resolved;
    std::map<std::string, std::string> _contents;
    std::uint64_t _nextId = 1;
    const platform::DirEntry* findEntry(const std::string& path) const;
    std::string finalPathOf(const std::string& path) const;
};

}  // namespace kelvane::test
