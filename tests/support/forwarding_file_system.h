/*
 * Relays each file-system call it overrides to another FileSystem and returns the answer as it
 * came. A derived class overrides the call it wants to shape and can still reach the inner system
 * through the base method. The only state is the reference, so results and open folders are the
 * inner system's own.
 */
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace kelvane::test {

// Passes every call to another file system; a test overrides only the call
// whose timing it needs to stage (a listing that waits, one that is slow).
class ForwardingFileSystem : public platform::FileSystem {
public:
    // Only a reference is kept, so a file system passed in must outlive this object.
    explicit ForwardingFileSystem(platform::FileSystem& inner = platform::realFileSystem()) : _inner(inner) {}

    using platform::FileSystem::list;
    // Overriding one `list` hides the base class's other overloads of that name; the
    // using-declaration above keeps them callable here.
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        return _inner.list(dir, expected);
    }
    std::unique_ptr<platform::OpenFolder> openFolder(const std::string& path) override {
        return _inner.openFolder(path);
    }
    std::unique_ptr<platform::OpenFolder> openSubfolder(const platform::OpenFolder* parent, std::string_view name,
                                                        const std::string& path, const FileIdentity& listed) override {
        return _inner.openSubfolder(parent, name, path, listed);
    }
    // `each` is handed on as it is and runs inside the inner call. An override that waits before
    // or after this call therefore never falls between two entries; to do that it must wrap
    // `each`.
    std::optional<std::string> listSizes(platform::OpenFolder& folder,
                                         const std::function<bool(const platform::SizedEntry&)>& each) override {
        return _inner.listSizes(folder, each);
    }
    bool directoryExists(const std::string& path) override { return _inner.directoryExists(path); }
    platform::RemoveResult removeFile(const std::string& path, const FileIdentity& expected,
                                      const platform::PathVet& vet) override {
        return _inner.removeFile(path, expected, vet);
    }
    platform::DirectoryProbe probeDirectory(const std::string& path) override { return _inner.probeDirectory(path); }
    platform::EntryInfo inspect(const std::string& path) override { return _inner.inspect(path); }
    platform::ResolvedPath resolve(const std::string& path) override { return _inner.resolve(path); }
    platform::ContentComparison compareContents(const std::string& a, const FileIdentity& expectedA,
                                                const std::string& b, const FileIdentity& expectedB,
                                                std::stop_token stop) override {
        return _inner.compareContents(a, expectedA, b, expectedB, stop);
    }

private:
    platform::FileSystem& _inner;
};

}  // namespace kelvane::test
