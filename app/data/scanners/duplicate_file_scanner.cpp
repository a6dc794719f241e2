#include "data/scanners/duplicate_file_scanner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "core/utils/logger.h"
#include "data/scanners/directory_walker.h"

namespace kelvane {
namespace {

const std::string kTag = "DupScanner";

// A map that remembers the order its keys were first added, each key's list
// in the order its values were added: the order groups and paths come out in.
template <typename Key>
class FirstAddedIndex {
public:
    struct Bucket {
        Key key;
        std::vector<std::string> paths;
    };

    // Returns the list's new length.
    std::size_t add(const Key& key, std::string path) {
        auto [it, inserted] = _where.try_emplace(key, _buckets.size());
        if (inserted) _buckets.push_back(Bucket{key, {}});
        auto& paths = _buckets[it->second].paths;
        paths.push_back(std::move(path));
        return paths.size();
    }

    std::vector<Bucket>& buckets() { return _buckets; }

private:
    std::vector<Bucket> _buckets;
    std::unordered_map<Key, std::size_t> _where;
};

// Digests a fixed list of files in order on several threads, at most a
// window ahead of the one consumer, who takes the results strictly in order.
// With one thread the consumer's own thread digests each file when it is
// taken, which is exactly one after the other.
class OrderedDigests {
public:
    OrderedDigests(platform::FileHasher& hasher, std::vector<const std::string*> paths,
                   unsigned threads, std::stop_token stop)
        : _hasher(hasher), _paths(std::move(paths)), _results(_paths.size()), _stop(std::move(stop)) {
        threads = static_cast<unsigned>(std::min<std::size_t>(threads, _paths.size()));
        if (threads <= 1) return;
        _window = 8 * threads;
        for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { work(); });
    }

    ~OrderedDigests() {
        {
            std::lock_guard lock(_mutex);
            _quit = true;
        }
        _room.notify_all();
        for (auto& w : _workers) w.join();
    }

    OrderedDigests(const OrderedDigests&) = delete;
    OrderedDigests& operator=(const OrderedDigests&) = delete;

    // The digest of the next file; rethrows what digesting it threw.
    platform::FileDigest takeNext() {
        std::size_t i = _taken++;
        if (_workers.empty()) return _hasher.sha1(*_paths[i]);
        std::unique_lock lock(_mutex);
        _ready.wait(lock, [&] { return _results[i].has_value(); });
        Result result = std::move(*_results[i]);
        _results[i].reset();
        _consumed = i + 1;
        lock.unlock();
        _room.notify_all();
        if (result.failure) std::rethrow_exception(result.failure);
        return std::move(result.digest);
    }

private:
    struct Result {
        platform::FileDigest digest;
        std::exception_ptr failure;
    };

    void work() {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(_mutex);
                _room.wait(lock, [&] {
                    return _quit || _next >= _paths.size() || _next < _consumed + _window;
                });
                if (_quit || _next >= _paths.size()) return;
                i = _next++;
            }
            Result result;
            // Once cancelled, files are no longer read; the consumer stops
            // before taking these placeholders.
            if (_stop.stop_requested()) {
                result.digest.error = "cancelled";
            } else {
                try {
                    result.digest = _hasher.sha1(*_paths[i]);
                } catch (...) {
                    result.failure = std::current_exception();
                }
            }
            {
                std::lock_guard lock(_mutex);
                _results[i] = std::move(result);
            }
            _ready.notify_all();
        }
    }

    platform::FileHasher& _hasher;
    const std::vector<const std::string*> _paths;
    std::vector<std::optional<Result>> _results;
    std::stop_token _stop;
    std::size_t _taken = 0;

    std::mutex _mutex;
    std::condition_variable _ready;
    std::condition_variable _room;
    std::size_t _next = 0;
    std::size_t _consumed = 0;
    std::size_t _window = 0;
    bool _quit = false;
    std::vector<std::thread> _workers;
};

}  // namespace

DuplicateFileScanner::DuplicateFileScanner(std::int64_t minBytes, std::int64_t maxFiles,
                                           platform::FileSystem& fs, platform::FileHasher& hasher,
                                           unsigned hashThreads)
    : minBytes(minBytes),
      maxFiles(maxFiles),
      _fs(fs),
      _hasher(hasher),
      _hashThreads(hashThreads ? hashThreads : std::max(1u, std::thread::hardware_concurrency())) {}

std::optional<std::string> DuplicateFileScanner::scan(const std::vector<std::string>& roots,
                                                      const OnProgress& onProgress,
                                                      const OnGroup& onGroup,
                                                      std::stop_token stop) const {
    DuplicateScanProgress progress;
    auto report = [&] {
        if (!stop.stop_requested()) onProgress(progress);
    };

    // First pass: index every file of at least minBytes by its size.
    FirstAddedIndex<std::int64_t> bySize;
    DirectoryWalker walker(_fs);
    for (const auto& root : roots) {
        if (stop.stop_requested()) return std::nullopt;
        platform::DirectoryProbe probe = _fs.probeDirectory(root);
        if (probe.error) return probe.error;
        if (!probe.exists) continue;
        bool metAny = false;
        walker.walk(
            root,
            [&](const std::string& path, const platform::DirEntry& entry) {
                metAny = true;
                if (entry.type != platform::EntryType::file) return DirectoryWalker::Flow::proceed;
                if (++progress.indexed > maxFiles) {
                    AppLogger::warn("truncated indexing at " + std::to_string(maxFiles) + " files",
                                    kTag);
                    return DirectoryWalker::Flow::stop;
                }
                if (entry.statError || entry.size < minBytes) return DirectoryWalker::Flow::proceed;
                // A size met for the second time brings its first file along.
                std::size_t length = bySize.add(entry.size, path);
                progress.candidates += length == 2 ? 2 : length > 2 ? 1 : 0;
                if (progress.indexed % kProgressEvery == 0) report();
                return DirectoryWalker::Flow::proceed;
            },
            [&](const std::string& dir, const std::string& message) {
                if (dir == root && !metAny) {
                    AppLogger::warn("walk " + root + ": " + message, kTag);
                    return DirectoryWalker::Flow::stop;
                }
                AppLogger::debug("list err in " + root + ": " + dir + ": " + message, kTag);
                return DirectoryWalker::Flow::proceed;
            },
            stop);
    }
    if (stop.stop_requested()) return std::nullopt;
    report();

    // Second pass: digest the candidates, size by size, in first-met order.
    std::vector<const std::string*> candidates;
    candidates.reserve(static_cast<std::size_t>(progress.candidates));
    for (const auto& bucket : bySize.buckets()) {
        if (bucket.paths.size() < 2) continue;
        for (const auto& path : bucket.paths) candidates.push_back(&path);
    }
    OrderedDigests digests(_hasher, std::move(candidates), _hashThreads, stop);
    for (auto& bucket : bySize.buckets()) {
        if (bucket.paths.size() < 2) continue;
        FirstAddedIndex<std::string> byDigest;
        for (const auto& path : bucket.paths) {
            if (stop.stop_requested()) return std::nullopt;
            platform::FileDigest digest = digests.takeNext();
            if (!digest.sha1) {
                AppLogger::debug("hash failed " + path + ": " + digest.error, kTag);
                continue;
            }
            byDigest.add(*digest.sha1, path);
            progress.hashedBytes += bucket.key;
            report();
        }
        for (auto& group : byDigest.buckets()) {
            if (group.paths.size() < 2) continue;
            if (stop.stop_requested()) return std::nullopt;
            ++progress.groups;
            onGroup(DuplicateGroup{group.key, bucket.key, std::move(group.paths)});
        }
    }
    report();
    return std::nullopt;
}

}  // namespace kelvane
