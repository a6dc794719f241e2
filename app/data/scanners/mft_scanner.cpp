#include "data/scanners/mft_scanner.h"

#include <algorithm>
#include <cstring>

#include "core/utils/path_text.h"
#include "data/scanners/disk_children.h"
#include "data/scanners/disk_treemap_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "platform/files/windows_attributes.h"
#include "platform/volume/mft_reader.h"

namespace kelvane {
namespace {

using platform::NtfsRef;

constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kNoRecord = UINT32_MAX;
// Flag bits used only while the names are indexed.
constexpr std::uint8_t kNamed = 64;
constexpr std::uint8_t kAttached = 128;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Frees what a container holds (assigning `{}` keeps its capacity).
template <typename T>
void release(T& container) {
    T().swap(container);
}

// The disk map's entries in the order a walk meets them, written while the
// index is alive and read back once it is gone, so the tree's nodes never
// sit beside the index. Read once from the front, each chunk freed as soon
// as it has been read: the nodes made from it reuse its memory.
class TreePlan {
public:
    enum Kind : std::uint8_t {
        folder,  // a folder whose entries follow, up to its `end`
        leaf,    // a folder at the depth limit: its size alone
        file,
        end,
    };
    struct Place {
        std::size_t chunk = 0;
        std::size_t at = 0;
    };
    struct Entry {
        Kind kind = end;
        std::int64_t size = 0;
        std::string_view name;  // valid until the next call to `next`
    };

    // Where the entry's size is, for setSize once the subtree is summed.
    Place add(Kind kind, std::int64_t size, std::string_view name) {
        const std::size_t bytes = kHeader + name.size();
        if (_chunks.empty() || _chunks.back().capacity() - _chunks.back().size() < bytes) {
            _chunks.emplace_back().reserve(std::max(kChunk, bytes));
        }
        std::vector<char>& chunk = _chunks.back();
        const Place place{_chunks.size() - 1, chunk.size()};
        const auto length = static_cast<std::uint16_t>(name.size());
        chunk.resize(chunk.size() + bytes);
        char* p = chunk.data() + place.at;
        *p = static_cast<char>(kind);
        std::memcpy(p + 1, &size, sizeof size);
        std::memcpy(p + 9, &length, sizeof length);
        if (!name.empty()) std::memcpy(p + kHeader, name.data(), name.size());
        return place;
    }
    void setSize(Place place, std::int64_t size) {
        std::memcpy(_chunks[place.chunk].data() + place.at + 1, &size, sizeof size);
    }
    bool next(Entry& out) {
        while (_read.chunk < _chunks.size() && _read.at == _chunks[_read.chunk].size()) {
            release(_chunks[_read.chunk]);
            ++_read.chunk;
            _read.at = 0;
        }
        if (_read.chunk == _chunks.size()) return false;
        const char* p = _chunks[_read.chunk].data() + _read.at;
        std::uint16_t length = 0;
        out.kind = static_cast<Kind>(*p);
        std::memcpy(&out.size, p + 1, sizeof out.size);
        std::memcpy(&length, p + 9, sizeof length);
        out.name = std::string_view(p + kHeader, length);
        _read.at += kHeader + length;
        return true;
    }

private:
    static constexpr std::size_t kHeader = 11;  // kind, size, name length
    static constexpr std::size_t kChunk = 64 << 10;
    std::vector<std::vector<char>> _chunks;
    Place _read;
};

}  // namespace

MftScanner::MftScanner(platform::NtfsVolume volume, bool withTimes)
    : _volume(std::move(volume)), _withTimes(withTimes) {}

bool MftScanner::listingOrder(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(upper(a[i]));
        const auto cb = static_cast<unsigned char>(upper(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::optional<std::string> MftScanner::read(const Stopped& stopped, const OnRecords& onRecords) {
    platform::MftReader reader(*_volume.bytes);
    if (auto error = reader.open()) return error;
    // Sized once from the table's length: grown by doubling, each array would
    // pass through three times its size while it moves.
    const std::uint64_t records = std::min<std::uint64_t>(reader.recordCount(), kNoRecord);
    _flags.reserve(records);
    _sequence.reserve(records);
    _size.reserve(records);
    if (_withTimes) _modified.reserve(records);
    _names.reserve(records + records / 16);
    _text.reserve(records * 12);
    std::uint64_t seen = 0;
    auto error = reader.read(
        [&](platform::NtfsFileRecord& record) {
            take(record);
            // Every 64 Ki records: often enough for a progress line, rare
            // enough to cost nothing.
            if (onRecords && (++seen & 0xFFFF) == 0) onRecords(seen);
        },
        stopped);
    _counts.records = reader.records();
    _counts.unreadable = reader.unreadable();
    _serial = reader.geometry().serial;
    if (error) return error;
    if (stopped && stopped()) return std::nullopt;
    mergeExtensions();
    return checkRoot();
}

void MftScanner::take(platform::NtfsFileRecord& record) {
    // Four thousand million records is more than any volume holds; a number
    // past it is damage.
    if (record.number >= kNoRecord) {
        ++_counts.unreadable;
        return;
    }
    const auto number = static_cast<std::uint32_t>(record.number);
    if (record.base.record != 0) {
        _extensions.push_back(
            Extension{NtfsRef{number, record.sequence}, record.base, std::move(record.names), record.dataSize});
        record.names = {};
        return;
    }
    if (number >= _flags.size()) {
        const std::size_t size = number + 1;
        _flags.resize(size);
        _sequence.resize(size);
        _size.resize(size);
        if (_withTimes) _modified.resize(size);
    }
    std::uint32_t attributes = record.attributes;
    if (record.directory) attributes |= kAttributeDirectory;
    if (record.reparseTag) attributes |= platform::ntfs::kAttributeReparsePoint;
    const platform::EntryType type = platform::windowsEntryType(attributes, record.reparseTag.value_or(0));
    std::uint8_t flags = inUse;
    if (type == platform::EntryType::directory) flags |= directory;
    if (type == platform::EntryType::link) flags |= link;
    if (type == platform::EntryType::other) flags |= other;
    _flags[number] = flags;
    _sequence[number] = record.sequence;
    _size[number] = record.directory ? 0 : record.dataSize.value_or(0);
    if (_withTimes) _modified[number] = record.modified;
    for (const platform::NtfsName& name : record.names) addName(number, name);
    for (const platform::NtfsListedAttribute& entry : record.attributeList) {
        if (entry.record.record != number) _listed.emplace_back(number, entry.record);
    }
}

void MftScanner::addName(std::uint32_t owner, const platform::NtfsName& name) {
    if (name.parent.record >= kNoRecord || name.name.size() > UINT16_MAX) return;
    _names.push_back(Name{owner, static_cast<std::uint32_t>(name.parent.record), name.parent.sequence,
                          static_cast<std::uint16_t>(name.name.size()), static_cast<std::uint32_t>(_text.size())});
    _text += name.name;
}

// An extension record belongs to its base only when the base is the record
// it names (same sequence) and the base's attribute list names it back: a
// stale extension of a deleted file is not read into a new one.
void MftScanner::mergeExtensions() {
    auto key = [](const std::pair<std::uint32_t, NtfsRef>& p) {
        return std::tuple(p.first, p.second.record, p.second.sequence);
    };
    std::sort(_listed.begin(), _listed.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    for (Extension& ext : _extensions) {
        const std::uint64_t base = ext.base.record;
        if (base >= _flags.size() || !(_flags[base] & inUse) || _sequence[base] != ext.base.sequence) continue;
        const std::pair<std::uint32_t, NtfsRef> wanted(static_cast<std::uint32_t>(base), ext.self);
        if (!std::binary_search(_listed.begin(), _listed.end(), wanted,
                                [&](const auto& a, const auto& b) { return key(a) < key(b); })) {
            continue;
        }
        for (const platform::NtfsName& name : ext.names) addName(static_cast<std::uint32_t>(base), name);
        if (ext.dataSize && !(_flags[base] & directory)) _size[base] = *ext.dataSize;
    }
    release(_extensions);
    release(_listed);
}

bool MftScanner::isFolder(std::uint32_t record, std::uint16_t sequence) const {
    return record < _flags.size() && (_flags[record] & inUse) && (_flags[record] & directory) &&
           !(_flags[record] & link) && _sequence[record] == sequence;
}

bool MftScanner::isMetafile(std::uint32_t record) const {
    return record < platform::ntfs::kFirstUserRecord && record != platform::ntfs::kRootRecord;
}

// Names by parent folder; a name whose parent is not a
// folder in use with the sequence it names is attached nowhere, and a file
// with no attached name at all is an orphan.
void MftScanner::index() {
    const std::size_t records = _flags.size();
    _first.assign(records + 1, 0);
    auto attaches = [&](const Name& n) { return n.owner != n.parent && isFolder(n.parent, n.parentSequence); };
    for (const Name& n : _names) {
        _flags[n.owner] |= kNamed;
        if (!attaches(n)) continue;
        _flags[n.owner] |= kAttached;
        ++_first[n.parent + 1];
    }
    for (std::size_t i = 0; i < records; ++i) _first[i + 1] += _first[i];
    _children.resize(_first[records]);
    // Each folder's start serves as its cursor, then moves back one place.
    for (std::uint32_t i = 0; i < _names.size(); ++i) {
        if (attaches(_names[i])) _children[_first[_names[i].parent]++] = i;
    }
    for (std::size_t i = records; i > 0; --i) _first[i] = _first[i - 1];
    _first[0] = 0;
    // In the order a listing of the folder gives them, so the first name of
    // a file met, and the order of equal sizes, are the walk's.
    for (std::size_t p = 0; p < records; ++p) {
        if (_first[p + 1] - _first[p] < 2) continue;
        std::sort(
            _children.begin() + _first[p], _children.begin() + _first[p + 1],
            [&](std::uint32_t a, std::uint32_t b) { return listingOrder(nameText(_names[a]), nameText(_names[b])); });
    }
    _counts.orphans = 0;
    for (std::size_t r = 0; r < records; ++r) {
        if ((_flags[r] & kNamed) && !(_flags[r] & kAttached) && !isMetafile(static_cast<std::uint32_t>(r)) &&
            r != platform::ntfs::kRootRecord) {
            ++_counts.orphans;
        }
        _flags[r] &= static_cast<std::uint8_t>(~(kNamed | kAttached));
    }
}

// The disk map names no file inside a folder at the depth limit or below:
// such a file with a single name adds its length to its folder's loose
// bytes (a folder's own `_size`, otherwise 0) and its name is dropped, so
// the index holds little more than the tree it is made into. A folder's
// depth follows its one name up to the root.
void MftScanner::foldBelow(int maxDepth) {
    constexpr std::uint16_t kUnknown = 0xFFFF;
    constexpr std::uint16_t kAway = 0xFFFE;  // not below the root
    constexpr std::uint16_t kDeepest = 0xFFF0;
    const std::size_t records = _flags.size();
    auto attaches = [&](const Name& n) { return n.owner != n.parent && isFolder(n.parent, n.parentSequence); };
    auto plainFile = [&](std::uint32_t r) { return !(_flags[r] & (directory | link | other)); };
    std::vector<std::uint32_t> up(records, kNoRecord);
    std::vector<std::uint8_t> named(records, 0);  // 1: a name met, 2: several
    for (const Name& n : _names) {
        named[n.owner] = named[n.owner] ? 2 : 1;
        if ((_flags[n.owner] & directory) && !(_flags[n.owner] & link) && !isMetafile(n.owner) &&
            up[n.owner] == kNoRecord && attaches(n)) {
            up[n.owner] = n.parent;
        }
    }
    std::vector<std::uint16_t> depth(records, kUnknown);
    depth[_volume.root.record] = 0;
    std::vector<std::uint32_t> chain;
    for (std::size_t d = 0; d < records; ++d) {
        if (depth[d] != kUnknown || up[d] == kNoRecord) continue;
        chain.clear();
        std::uint32_t r = static_cast<std::uint32_t>(d);
        while (depth[r] == kUnknown && up[r] != kNoRecord) {
            depth[r] = kAway;  // until the chain says otherwise; also ends a loop
            chain.push_back(r);
            r = up[r];
        }
        std::uint16_t at = depth[r] == kUnknown ? kAway : depth[r];
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            at = at >= kDeepest ? at : static_cast<std::uint16_t>(at + 1);
            depth[*it] = at;
        }
    }
    release(up);
    const std::uint16_t limit = static_cast<std::uint16_t>(std::clamp(maxDepth, 0, int(kDeepest)));
    std::size_t kept = 0;
    std::size_t text = 0;
    for (Name n : _names) {
        const std::uint16_t parentDepth = n.parent < records ? depth[n.parent] : kAway;
        if (plainFile(n.owner) && named[n.owner] == 1 && !isMetafile(n.owner) && parentDepth <= kDeepest &&
            parentDepth >= limit && attaches(n)) {
            _size[n.parent] += std::max<std::int64_t>(_size[n.owner], 0);
            ++_foldedEntries;
            continue;
        }
        std::memmove(_text.data() + text, _text.data() + n.text, n.length);
        n.text = static_cast<std::uint32_t>(text);
        text += n.length;
        _names[kept++] = n;
    }
    _names.resize(kept);
    _names.shrink_to_fit();
    _text.resize(text);
    _text.shrink_to_fit();
}

std::optional<std::string> MftScanner::checkRoot() const {
    const NtfsRef root = _volume.root;
    if (root.record >= _flags.size() || !(_flags[root.record] & inUse) || !(_flags[root.record] & directory) ||
        (root.sequence != 0 && _sequence[root.record] != root.sequence)) {
        return "the folder's record is not a folder in use";
    }
    return std::nullopt;
}

template <typename Enter, typename Leave>
void MftScanner::visit(Enter&& enter, Leave&& leave) {
    for (std::uint8_t& f : _flags) f &= static_cast<std::uint8_t>(~(counted | visited));
    struct Frame {
        std::uint32_t record;
        std::uint32_t next;
    };
    const auto root = static_cast<std::uint32_t>(_volume.root.record);
    _flags[root] |= visited;
    std::vector<Frame> stack{{root, _first[root]}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == _first[top.record + 1]) {
            stack.pop_back();
            leave();
            continue;
        }
        const Name& name = _names[_children[top.next++]];
        const std::uint32_t owner = name.owner;
        if (isMetafile(owner)) continue;
        const std::uint8_t flags = _flags[owner];
        if (flags & link || flags & other) {
            enter(name, platform::EntryType::link, false);
        } else if (flags & directory) {
            // A folder has one name; a second one met is damage, not a way in.
            if (flags & visited) continue;
            _flags[owner] |= visited;
            if (enter(name, platform::EntryType::directory, true)) stack.push_back({owner, _first[owner]});
        } else {
            enter(name, platform::EntryType::file, !(flags & counted));
            _flags[owner] |= counted;
        }
    }
}

std::optional<std::string> MftScanner::diskTree(const std::string& rootText, int maxDepth, std::size_t maxChildren,
                                                DiskNode& out) {
    if (auto error = checkRoot()) return error;
    foldBelow(maxDepth);
    index();
    // What the map shows, in walk order, with every size summed: the index
    // is freed before the first node is made.
    TreePlan plan;
    {
        struct Open {
            int depth = 0;
            bool keep = false;
            bool planned = false;
            std::int64_t size = 0;
            TreePlan::Place at;
        };
        const auto root = static_cast<std::uint32_t>(_volume.root.record);
        const bool rootKept = 0 < maxDepth;
        std::vector<Open> open{
            {0, rootKept, true, _size[root], plan.add(rootKept ? TreePlan::folder : TreePlan::leaf, 0, {})}};
        _counts.entries = _foldedEntries;
        _counts.bytes = _size[root];
        visit(
            [&](const Name& name, platform::EntryType type, bool first) {
                ++_counts.entries;
                const Open& parent = open.back();
                if (type == platform::EntryType::directory) {
                    Open sub{parent.depth + 1, parent.depth + 1 < maxDepth, parent.keep, _size[name.owner], {}};
                    _counts.bytes += sub.size;
                    if (sub.planned) sub.at = plan.add(sub.keep ? TreePlan::folder : TreePlan::leaf, 0, nameText(name));
                    open.push_back(sub);
                    return true;
                }
                if (type != platform::EntryType::file || !first) return false;
                const std::int64_t size = _size[name.owner];
                if (size <= 0) return false;
                open.back().size += size;
                _counts.bytes += size;
                if (parent.keep) plan.add(TreePlan::file, size, nameText(name));
                return false;
            },
            [&] {
                const Open done = open.back();
                open.pop_back();
                if (done.planned) plan.setSize(done.at, done.size);
                if (done.keep) plan.add(TreePlan::end, 0, {});
                if (!open.empty()) open.back().size += done.size;
            });
    }
    release(_size);
    release(_modified);
    release(_sequence);
    release(_flags);
    release(_names);
    release(_text);
    release(_first);
    release(_children);

    struct Level {
        std::string path;
        std::string name;
        std::int64_t size = 0;
        std::size_t slot = 0;
        std::vector<DiskKid> kids;
        std::vector<DiskNode> subNodes;
    };
    std::vector<Level> levels;
    // A finished node goes to its parent's place, or is the root.
    auto place = [&](DiskNode node, std::size_t slot) {
        if (levels.empty()) {
            out = std::move(node);
        } else {
            levels.back().subNodes[slot] = std::move(node);
        }
    };
    TreePlan::Entry entry;
    while (plan.next(entry)) {
        if (entry.kind == TreePlan::file) {
            levels.back().kids.push_back(DiskKid{std::string(entry.name), entry.size});
            continue;
        }
        if (entry.kind == TreePlan::end) {
            Level done = std::move(levels.back());
            levels.pop_back();
            std::optional<std::vector<DiskNode>> children =
                finishDiskChildren(done.path, done.kids, done.subNodes, maxChildren);
            place(DiskNode{std::move(done.path), std::move(done.name), done.size, true, std::move(children)},
                  done.slot);
            continue;
        }
        Level sub;
        sub.size = entry.size;
        if (levels.empty()) {
            sub.path = rootText;
            sub.name = DiskTreemapScanner::basenameOrDrive(rootText);
        } else {
            Level& parent = levels.back();
            sub.name = entry.name;
            sub.path = joinPath(parent.path, sub.name);
            sub.slot = parent.subNodes.size();
            parent.kids.push_back(DiskKid{{}, 0, static_cast<std::int32_t>(sub.slot)});
            parent.subNodes.emplace_back();
        }
        if (entry.kind == TreePlan::leaf) {
            place(DiskNode{std::move(sub.path), std::move(sub.name), sub.size, true, std::nullopt}, sub.slot);
        } else {
            levels.push_back(std::move(sub));
        }
    }
    return std::nullopt;
}

std::optional<std::string> MftScanner::largeFiles(const std::string& rootText, std::int64_t minBytes,
                                                  const std::set<std::string>& extensions, const Keep& keep,
                                                  const std::function<void(const LargeFileItem&)>& onItem) {
    if (auto error = checkRoot()) return error;
    index();
    std::vector<std::string> paths{rootText};
    _counts.entries = 0;
    _counts.bytes = 0;
    visit(
        [&](const Name& name, platform::EntryType type, bool first) {
            ++_counts.entries;
            const std::string_view text = nameText(name);
            std::string path = joinPath(paths.back(), text);
            if (keep && !keep(path, std::string(text), type == platform::EntryType::directory)) return false;
            if (type == platform::EntryType::directory) {
                paths.push_back(std::move(path));
                return true;
            }
            if (type != platform::EntryType::file || !first) return false;
            const std::int64_t size = _size[name.owner];
            _counts.bytes += std::max<std::int64_t>(size, 0);
            if (size < minBytes) return false;
            if (!extensions.empty() && !extensions.count(lowerAscii(LargeFileScanner::extensionOf(text)))) return false;
            const std::int64_t ns = _withTimes ? platform::windowsTimeToUnixNs(_modified[name.owner]) : 0;
            const std::int64_t ms = ns / 1000000 - (ns % 1000000 < 0 ? 1 : 0);
            const NtfsRef ref{name.owner, _sequence[name.owner]};
            onItem(LargeFileItem{std::move(path), size,
                                 std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms)),
                                 FileIdentity{_serial, 0, ref.raw()}});
            return false;
        },
        [&] { paths.pop_back(); });
    return std::nullopt;
}

}  // namespace kelvane
