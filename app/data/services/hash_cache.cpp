#include "data/services/hash_cache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <vector>

#include "data/paths/app_paths.h"
#include "core/utils/local_time.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/regular_file.h"

namespace kelvane {
namespace {

const std::string kTag = "HashCache";

// Layout, little-endian: magic, version, record size, record count, the
// records, then an FNV-1a checksum of everything before it. A record: volume,
// upper and lower file id, size, time, sample fingerprint, 1 when a digest
// follows, the digest (zeros when none), last met. A new layout gets a new
// version; an old file is then set aside like a corrupt one.
constexpr char kMagic[8] = {'K', 'l', 'v', 'H', 'a', 's', 'h', '\n'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kRecordSize = 7 * 8 + 20 + 8;
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8;
constexpr std::size_t kTrailerSize = 8;

// A file written within this window of the search may be written again
// within the same tick of a coarse clock (FAT keeps 2 s) without its time
// changing, so its digest is not kept.
constexpr std::int64_t kSettleMs = 2000;
// Refreshing "last met" costs a rewrite of the whole file; once a day is
// plenty for a 90-day horizon and leaves a repeated search write-free.
constexpr std::int64_t kRefreshMs = 24LL * 60 * 60 * 1000;

std::uint64_t fnv1a(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

void put(std::string& out, std::uint64_t value, int bytes = 8) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint64_t get(const unsigned char* in, int bytes = 8) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | in[i];
    return value;
}

std::optional<std::array<unsigned char, 20>> fromHex(const std::string& hex) {
    if (hex.size() != 40) return std::nullopt;
    std::array<unsigned char, 20> bytes{};
    for (std::size_t i = 0; i < 40; ++i) {
        char c = hex[i];
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return std::nullopt;
        bytes[i / 2] = static_cast<unsigned char>(bytes[i / 2] << 4 | v);
    }
    return bytes;
}

}  // namespace

std::size_t HashCache::IdentityHash::operator()(const FileIdentity& id) const noexcept {
    std::uint64_t h = id.idLow * 0x9e3779b97f4a7c15ull;
    h ^= id.idHigh + 0x7f4a7c159e3779b9ull + (h << 6) + (h >> 2);
    h ^= id.volume + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

HashCache::HashCache(std::string path, std::int64_t nowMs) : _path(std::move(path)), _nowMs(nowMs) { _load(); }

HashCache HashCache::inDataDirectory() { return HashCache(joinPath(AppPaths::dataDir(), kFileName), currentTimeMs()); }

void HashCache::_load() {
    const auto fsPath = toFsPath(_path);
    // Larger than any cache this version writes: not read into memory at all.
    platform::RegularFileRead file =
        platform::readRegularFile(_path, kHeaderSize + kMaxEntries * kRecordSize + kTrailerSize);
    switch (file.status) {
        case platform::RegularFileStatus::read:
        case platform::RegularFileStatus::tooLarge: break;
        case platform::RegularFileStatus::missing: return;
        case platform::RegularFileStatus::notRegular:
            AppLogger::warn("hash cache not used (not a regular file): " + _path, kTag);
            _leftAlone = true;
            return;
        case platform::RegularFileStatus::failed:
            // Unreadable is not corrupt: leave the file for the next search.
            AppLogger::warn("hash cache unreadable: " + _path + ": " + file.error, kTag);
            return;
    }
    const bool oversized = file.status == platform::RegularFileStatus::tooLarge;
    const std::string& data = file.content;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    auto reject = [&](const std::string& why) {
        AppLogger::warn("hash cache set aside (" + why + "): " + _path, kTag);
        _entries.clear();
        const auto aside = toFsPath(_path + ".bad");
        std::error_code e;
        std::filesystem::remove(aside, e);
        std::filesystem::rename(fsPath, aside, e);
        // Unmovable: the next save replaces it, which is as good.
        if (e) std::filesystem::remove(fsPath, e);
    };
    if (oversized) return reject("too large");
    if (data.size() < kHeaderSize + kTrailerSize || std::memcmp(bytes, kMagic, 8) != 0) {
        return reject("not a hash cache");
    }
    if (get(bytes + 8, 4) != kVersion || get(bytes + 12, 4) != kRecordSize) {
        return reject("another version");
    }
    const std::uint64_t count = get(bytes + 16);
    if (count > (data.size() - kHeaderSize - kTrailerSize) / kRecordSize ||
        data.size() != kHeaderSize + count * kRecordSize + kTrailerSize) {
        return reject("truncated");
    }
    const std::size_t body = data.size() - kTrailerSize;
    if (fnv1a(bytes, body) != get(bytes + body)) return reject("checksum");
    _entries.reserve(static_cast<std::size_t>(count));
    for (const unsigned char* r = bytes + kHeaderSize; r < bytes + body; r += kRecordSize) {
        FileIdentity id{get(r), get(r + 8), get(r + 16)};
        Entry entry;
        entry.size = static_cast<std::int64_t>(get(r + 24));
        entry.modifiedNs = static_cast<std::int64_t>(get(r + 32));
        entry.sample = get(r + 40);
        const std::uint64_t hasSha1 = get(r + 48);
        entry.hasSha1 = hasSha1 == 1;
        std::memcpy(entry.sha1.data(), r + 56, 20);
        entry.lastSeenMs = static_cast<std::int64_t>(get(r + 76));
        if (!id.known() || entry.size < 0 || hasSha1 > 1) return reject("bad entry");
        _entries[id] = entry;
    }
}

std::optional<HashCache::Remembered> HashCache::find(const platform::FileFacts& facts) {
    if (!facts.identity.known()) return std::nullopt;
    std::lock_guard lock(_mutex);
    auto it = _entries.find(facts.identity);
    if (it == _entries.end()) return std::nullopt;
    Entry& entry = it->second;
    if (entry.size != facts.size || entry.modifiedNs != facts.modifiedNs) return std::nullopt;
    if (_nowMs - entry.lastSeenMs >= kRefreshMs) {
        entry.lastSeenMs = _nowMs;
        _dirty = true;
    }
    Remembered known{entry.sample, std::nullopt};
    if (entry.hasSha1) known.sha1 = platform::toLowerHex(entry.sha1.data(), entry.sha1.size());
    return known;
}

void HashCache::remember(const platform::FileFacts& facts, std::uint64_t sample,
                         const std::optional<std::string>& sha1) {
    if (!facts.identity.known() || facts.size < 0) return;
    if (facts.modifiedNs / 1000000 > _nowMs - kSettleMs) return;
    // A time held at the edge of the range stands for every time beyond it:
    // it cannot tell one version of the file from the next.
    if (facts.modifiedNs == std::numeric_limits<std::int64_t>::min()) return;
    Entry fresh{facts.size, facts.modifiedNs, sample, false, {}, _nowMs};
    if (sha1) {
        auto bytes = fromHex(*sha1);
        if (!bytes) return;
        fresh.hasSha1 = true;
        fresh.sha1 = *bytes;
    }
    std::lock_guard lock(_mutex);
    _entries[facts.identity] = fresh;
    _dirty = true;
}

std::size_t HashCache::size() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

std::string HashCache::_serialize() {
    std::erase_if(_entries, [&](const auto& e) { return _nowMs - e.second.lastSeenMs > kKeepForMs; });
    std::vector<std::pair<FileIdentity, Entry>> kept(_entries.begin(), _entries.end());
    if (kept.size() > kMaxEntries) {
        std::nth_element(kept.begin(), kept.begin() + kMaxEntries, kept.end(),
                         [](const auto& a, const auto& b) { return a.second.lastSeenMs > b.second.lastSeenMs; });
        kept.resize(kMaxEntries);
        _entries = decltype(_entries)(kept.begin(), kept.end());
    }
    std::string out(kMagic, sizeof kMagic);
    out.reserve(kHeaderSize + kept.size() * kRecordSize + kTrailerSize);
    put(out, kVersion, 4);
    put(out, kRecordSize, 4);
    put(out, kept.size());
    for (const auto& [id, e] : kept) {
        put(out, id.volume);
        put(out, id.idHigh);
        put(out, id.idLow);
        put(out, static_cast<std::uint64_t>(e.size));
        put(out, static_cast<std::uint64_t>(e.modifiedNs));
        put(out, e.sample);
        put(out, e.hasSha1 ? 1 : 0);
        out.append(reinterpret_cast<const char*>(e.sha1.data()), e.sha1.size());
        put(out, static_cast<std::uint64_t>(e.lastSeenMs));
    }
    put(out, fnv1a(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
    return out;
}

std::optional<std::string> HashCache::save() {
    std::string content;
    {
        std::lock_guard lock(_mutex);
        if (!_dirty || _leftAlone) return std::nullopt;
        content = _serialize();
        _dirty = false;
    }
    std::error_code ec;
    const auto fsPath = toFsPath(_path);
    if (fsPath.has_parent_path()) std::filesystem::create_directories(fsPath.parent_path(), ec);
    return platform::replaceFileAtomically(_path, content);
}

}  // namespace kelvane
