#include "support/fake_file_system.h"

#include <tuple>

#include "core/utils/path_text.h"

namespace kelvane::test {
namespace {

// With '/' as separator, "/s/Startup" gives "/s" and "Startup", while "/s" gives an empty parent,
// which is what stops the upward creation of folders.
std::pair<std::string, std::string> splitParent(const std::string& path) {
    auto cut = path.find_last_of(kPathSeparator);
    if (cut == std::string::npos) return {"", path};
    return {path.substr(0, cut), path.substr(cut + 1)};
}

}  // namespace

void FakeFileSystem::addEntry(const std::string& path, platform::DirEntry entry) {
    auto [parent, name] = splitParent(path);
    if (!parent.empty() && !_dirs.count(parent)) addDir(parent);
    entry.name = name;
    // Any identity already in the entry is overwritten, so addHardLink has to put the shared one
    // back afterwards.
    entry.identity = FileIdentity{1, 0, _nextId++};
    _dirs[parent].push_back(std::move(entry));
}

void FakeFileSystem::addDir(const std::string& path) {
    if (_dirs.count(path)) return;
    // The key is made before the parent is looked at, so a path that is already a link also
    // becomes listable while its entry keeps the type link.
    _dirs[path];
    auto [parent, name] = splitParent(path);
    // A folder at the top gets no entry, so findEntry cannot find it and it has no identity;
    // resolve therefore asks directoryExists as well.
    if (parent.empty()) return;
    // Contents staged below an existing link stay what the link points at.
    // (find, not [], so a missing parent is still created and linked below.)
    if (auto it = _dirs.find(parent); it != _dirs.end()) {
        for (const auto& existing : it->second) {
            if (existing.name == name) return;
        }
    }
    platform::DirEntry e;
    e.type = platform::EntryType::directory;
    addEntry(path, e);
}

void FakeFileSystem::addFile(const std::string& path, std::int64_t size, std::int64_t modifiedMs) {
    platform::DirEntry e;
    e.type = platform::EntryType::file;
    e.size = size;
    e.modifiedNs = modifiedMs * 1000000;
    addEntry(path, e);
}

void FakeFileSystem::addHardLink(const std::string& path, const std::string& existing, std::int64_t size,
                                 std::int64_t modifiedMs) {
    // The file at `existing` must have been added before, as the result is dereferenced unchecked.
    // The entry is copied because adding another may move the stored ones in memory.
    platform::DirEntry e = *findEntry(existing);
    const FileIdentity identity = e.identity;
    e.size = size;
    e.modifiedNs = modifiedMs * 1000000;
    addEntry(path, e);
    // addEntry appends, so the last entry of the parent is the new name.
    _dirs[splitParent(path).first].back().identity = identity;
}

void FakeFileSystem::addLink(const std::string& path) {
    platform::DirEntry e;
    e.type = platform::EntryType::link;
    addEntry(path, e);
}

void FakeFileSystem::failListing(const std::string& dir, const std::string& message) {
    // The folder is created too, so its parent lists it normally and only its own listing fails.
    addDir(dir);
    _failures[dir] = message;
}

void FakeFileSystem::vanish(const std::string& path, const std::string& message) {
    auto [parent, name] = splitParent(path);
    for (auto& e : _dirs[parent]) {
        if (e.name == name) {
            // The entry keeps its name, type and identity, so a scan still meets it and has to
            // handle the error.
            e.statError = message;
            e.size = 0;
        }
    }
}

platform::DirListing FakeFileSystem::list(const std::string& dir, const FileIdentity& expected) {
    std::lock_guard lock(_listMutex);
    // Recorded first, so refused and missing folders show up in the record as well.
    listed.push_back(dir);
    platform::DirListing result;
    if (auto f = _failures.find(dir); f != _failures.end()) {
        result.error = f->second;
        return result;
    }
    auto it = _dirs.find(dir);
    if (it == _dirs.end()) {
        result.error = "No such file or directory";
        return result;
    }
    // An unknown expected identity skips this check. Otherwise a folder listed with identity 2 and
    // then replaced by one with identity 3 is refused, although its old entries are still in the
    // map.
    if (expected.known() && identityOf(dir) != expected) {
        result.error = "the folder was replaced after it was listed";
        return result;
    }
    result.entries = it->second;
    return result;
}

// The pointer leads into the parent's entry list and is good only until an entry is added to or
// removed from that folder.
const platform::DirEntry* FakeFileSystem::findEntry(const std::string& path) const {
    auto [parent, name] = splitParent(path);
    auto dir = _dirs.find(parent);
    if (dir == _dirs.end()) return nullptr;
    for (const auto& e : dir->second) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

FileIdentity FakeFileSystem::identityOf(const std::string& path) const {
    const platform::DirEntry* e = findEntry(path);
    return e ? e->identity : FileIdentity{};
}

void FakeFileSystem::replace(const std::string& path) {
    auto [parent, name] = splitParent(path);
    for (auto& e : _dirs[parent]) {
        if (e.name == name) e.identity = FileIdentity{1, 0, _nextId++};
    }
}

void FakeFileSystem::resolveAs(const std::string& path, const std::string& target) { _resolved[path] = target; }

// With "/a/b" staged to lead to "/x", "/a/b/f" becomes "/x/f". The first match in key order wins,
// so a staged ancestor goes before a deeper path.
std::string FakeFileSystem::finalPathOf(const std::string& path) const {
    for (const auto& [from, to] : _resolved) {
        if (path == from) return to;
        // The separator check keeps "/a/bc" from counting as something below "/a/b".
        if (path.starts_with(from) && path.size() > from.size() && path[from.size()] == kPathSeparator) {
            return to + path.substr(from.size());
        }
    }
    return path;
}

platform::EntryInfo FakeFileSystem::inspect(const std::string& path) {
    platform::EntryInfo info;
    if (const platform::DirEntry* e = findEntry(path)) {
        info.exists = true;
        info.type = e->type;
        info.identity = e->identity;
        info.finalPath = finalPathOf(path);
    }
    return info;
}

platform::ResolvedPath FakeFileSystem::resolve(const std::string& path) {
    platform::ResolvedPath resolved;
    bool absolute =
        kPathSeparator == '/' ? path.starts_with('/') : path.size() >= 3 && path[1] == ':' && path[2] == '\\';
    if (!absolute) {
        resolved.error = "not an absolute path";
    } else if (directoryExists(path) || findEntry(path)) {
        resolved.path = finalPathOf(path);
    }
    return resolved;
}

void FakeFileSystem::setContent(const std::string& path, std::string content) { _contents[path] = std::move(content); }

platform::ContentComparison FakeFileSystem::compareContents(const std::string& a, const FileIdentity& expectedA,
                                                            const std::string& b, const FileIdentity& expectedB,
                                                            std::stop_token stop) {
    if (stop.stop_requested()) return {platform::ContentMatch::stopped, {}};
    const platform::DirEntry* left = findEntry(a);
    const platform::DirEntry* right = findEntry(b);
    bool first = true;
    for (auto [entry, expected, path] : {std::tuple{left, expectedA, a}, std::tuple{right, expectedB, b}}) {
        if (!entry || entry->type != platform::EntryType::file) return {platform::ContentMatch::failed, path, first};
        if (expected.known() && entry->identity != expected) return {platform::ContentMatch::failed, path, first, true};
        first = false;
    }
    if (left->identity == right->identity) return {platform::ContentMatch::sameObject, {}};
    auto content = [this](const std::string& path) {
        auto it = _contents.find(path);
        return it == _contents.end() ? std::string() : it->second;
    };
    bool same = left->size == right->size && content(a) == content(b);
    return {same ? platform::ContentMatch::same : platform::ContentMatch::different, {}};
}

void FakeFileSystem::failRemoval(const std::string& path, const std::string& message) {
    _removalFailures[path] = message;
}

// The checks run in a fixed order: presence, identity, the caller's vet, then the staged failure.
// A replaced or refused file is thus reported as such even when its removal was also set to fail.
platform::RemoveResult FakeFileSystem::removeFile(const std::string& path, const FileIdentity& expected,
                                                  const platform::PathVet& vet) {
    removeRequests.push_back(path);
    auto [parent, name] = splitParent(path);
    auto dir = _dirs.find(parent);
    if (dir == _dirs.end()) return {platform::RemoveStatus::missing, {}};
    auto& entries = dir->second;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->name != name) continue;
        // A folder is not removed here but reported as missing, like a name that does not exist.
        if (it->type == platform::EntryType::directory) break;
        if (expected.known() && it->identity != expected) return {platform::RemoveStatus::replaced, {}};
        // The vet sees the final path, not the requested one, so a file reached through a
        // redirected folder can be refused for where it really lies.
        if (vet && !vet(finalPathOf(path))) return {platform::RemoveStatus::refused, {}};
        if (auto f = _removalFailures.find(path); f != _removalFailures.end()) {
            return {platform::RemoveStatus::failed, f->second};
        }
        // Erasing makes the iterator invalid, so the function must return without going round the
        // loop again.
        entries.erase(it);
        return {platform::RemoveStatus::removed, {}};
    }
    return {platform::RemoveStatus::missing, {}};
}

bool FakeFileSystem::directoryExists(const std::string& path) { return _dirs.count(path) > 0; }

void FakeFileSystem::failProbe(const std::string& path, const std::string& message) { _probeFailures[path] = message; }

platform::DirectoryProbe FakeFileSystem::probeDirectory(const std::string& path) {
    platform::DirectoryProbe probe;
    // A failed probe reports only its error and leaves `exists` unset, while directoryExists and
    // list are not affected by it.
    if (auto f = _probeFailures.find(path); f != _probeFailures.end()) {
        probe.error = f->second;
    } else {
        probe.exists = directoryExists(path);
    }
    return probe;
}

}  // namespace kelvane::test
