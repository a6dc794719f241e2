#include "data/scanners/duplicate_file_scanner.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "core/utils/logger.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/scanners/directory_walker.h"
#include "data/services/hash_cache.h"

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

// Runs `job` for 0 .. count-1 on several threads, at most a window ahead of
// the one consumer, who takes the results strictly in order. With one thread
// the consumer's own thread runs each job when it is taken, which is exactly
// one after the other. Once `stop` is requested, jobs are no longer run; the
// consumer stops before taking their empty results.
template <typename Result>
class OrderedResults {
public:
    using Job = std::function<Result(std::size_t)>;

    OrderedResults(std::size_t count, Job job, unsigned threads, std::stop_token stop)
        : _job(std::move(job)), _results(count), _stop(std::move(stop)) {
        threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
        if (threads <= 1) return;
        _window = 8 * threads;
        for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { work(); });
    }

    ~OrderedResults() {
        {
            std::lock_guard lock(_mutex);
            _quit = true;
        }
        _room.notify_all();
        for (auto& w : _workers) w.join();
    }

    OrderedResults(const OrderedResults&) = delete;
    OrderedResults& operator=(const OrderedResults&) = delete;

    // The next result; rethrows what its job threw.
    Result takeNext() {
        std::size_t i = _taken++;
        if (_workers.empty()) return _job(i);
        std::unique_lock lock(_mutex);
        _ready.wait(lock, [&] { return _results[i].has_value(); });
        Slot slot = std::move(*_results[i]);
        _results[i].reset();
        _consumed = i + 1;
        lock.unlock();
        _room.notify_all();
        if (slot.failure) std::rethrow_exception(slot.failure);
        return std::move(slot.result);
    }

private:
    struct Slot {
        Result result;
        std::exception_ptr failure;
    };

    void work() {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(_mutex);
                _room.wait(lock, [&] { return _quit || _next >= _results.size() || _next < _consumed + _window; });
                if (_quit || _next >= _results.size()) return;
                i = _next++;
            }
            Slot slot;
            if (!_stop.stop_requested()) {
                try {
                    slot.result = _job(i);
                } catch (...) {
                    slot.failure = std::current_exception();
                }
            }
            {
                std::lock_guard lock(_mutex);
                _results[i] = std::move(slot);
            }
            _ready.notify_all();
        }
    }

    const Job _job;
    std::vector<std::optional<Slot>> _results;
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

// What the first look at a candidate found.
struct FirstLook {
    bool readable = false;
    std::string error;              // when not readable
    std::uint64_t fingerprint = 0;  // of the sample: equal samples, equal fingerprints
    std::optional<std::string> cached;
    // The facts of a file sampled now, to remember its fingerprint under.
    std::optional<platform::FileFacts> sampled;
};

// The same fingerprint for the same bytes in every build and every run: it
// is kept in the hash cache. Unequal samples may share one; that only costs
// a whole read, since groups are decided by digest.
std::uint64_t fingerprintOf(const std::string& sample) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ sample.size();
    std::size_t i = 0;
    for (; i + 8 <= sample.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, sample.data() + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 31;
    }
    for (; i < sample.size(); ++i) h = (h ^ static_cast<unsigned char>(sample[i])) * 0x100000001b3ull;
    return h;
}

// How a candidate's content is known after its size has been looked at.
enum class Verdict : unsigned char { unreadable, settled, cached, needsDigest };

}  // namespace

DuplicateFileScanner::DuplicateFileScanner(std::int64_t minBytes, std::int64_t maxFiles, platform::FileSystem& fs,
                                           platform::FileHasher& hasher, unsigned hashThreads, HashCache* cache)
    : minBytes(minBytes),
      maxFiles(maxFiles),
      _fs(fs),
      _hasher(hasher),
      _hashThreads(hashThreads ? hashThreads : std::max(1u, std::thread::hardware_concurrency())),
      _cache(cache) {}

std::optional<std::string> DuplicateFileScanner::scan(const std::vector<std::string>& roots,
                                                      const OnProgress& onProgress, const OnGroup& onGroup,
                                                      std::stop_token stop) const {
    std::optional<std::string> error = _run(roots, onProgress, onGroup, stop);
    // Also after a cancelled search: what was read is worth keeping.
    if (_cache) {
        if (auto failed = _cache->save()) AppLogger::warn("hash cache not saved: " + *failed, kTag);
    }
    return error;
}

std::optional<std::string> DuplicateFileScanner::_run(const std::vector<std::string>& roots,
                                                      const OnProgress& onProgress, const OnGroup& onGroup,
                                                      std::stop_token stop) const {
    _gaps = {};
    DuplicateScanProgress progress;
    auto report = [&] {
        if (!stop.stop_requested()) onProgress(progress);
    };

    // First pass: index every file of at least minBytes by its size.
    FirstAddedIndex<std::int64_t> bySize;
    // What the listing said of each candidate: the move checks each copy
    // against its identity, and the cache is asked with these facts first.
    std::unordered_map<std::string, platform::FileFacts> listedFacts;
    DirectoryWalker walker(_fs);
    const OwnData own(_fs);
    const auto keep = KeepList::current();
    std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> metObjects;
    for (const auto& root : roots) {
        if (stop.stop_requested()) return std::nullopt;
        platform::DirectoryProbe probe = _fs.probeDirectory(root);
        if (probe.error) return probe.error;
        if (!probe.exists) continue;
        bool metAny = false;
        OwnData::Walk ownWalk(own, root);
        walker.walk(
            root,
            [&](const std::string& path, const platform::DirEntry& entry) {
                metAny = true;
                // Kelvane's own files (the hash cache, the backups) are never offered as copies.
                if (ownWalk.skips(path, entry)) return DirectoryWalker::Flow::proceed;
                if (entry.type != platform::EntryType::file) return DirectoryWalker::Flow::proceed;
                if (++progress.indexed > maxFiles) {
                    _gaps.limit = maxFiles;
                    AppLogger::warn("truncated indexing at " + std::to_string(maxFiles) + " files", kTag);
                    return DirectoryWalker::Flow::stop;
                }
                // Content that is not on the disk would be downloaded or recalled just to
                // be compared.
                if (entry.statError || entry.offline || entry.size < minBytes) return DirectoryWalker::Flow::proceed;
                if (keep->leavesOut(path)) return DirectoryWalker::Flow::proceed;
                // A file met again under another name (roots that overlap or
                // differ only in spelling, a hard link) is no copy of itself:
                // offering one name for removal would take the only copy.
                if (entry.identity.known() &&
                    !metObjects.insert({entry.identity.volume, entry.identity.idHigh, entry.identity.idLow}).second)
                    return DirectoryWalker::Flow::proceed;
                // A size met for the second time brings its first file along.
                listedFacts.insert_or_assign(path, platform::FileFacts{entry.identity, entry.size, entry.modifiedNs});
                std::size_t length = bySize.add(entry.size, path);
                progress.candidates += length == 2 ? 2 : length > 2 ? 1 : 0;
                if (progress.indexed % kProgressEvery == 0) report();
                return DirectoryWalker::Flow::proceed;
            },
            [&](const std::string& dir, const std::string& message) {
                if (dir == root && !metAny) {
                    AppLogger::warn("walk " + root + ": " + message, kTag);
                    if (!_gaps.unreadableRoot) _gaps.unreadableRoot = ScanGaps::Failure{root, message};
                    return DirectoryWalker::Flow::stop;
                }
                AppLogger::debug("list err in " + root + ": " + dir + ": " + message, kTag);
                ++_gaps.unreadableFolders;
                return DirectoryWalker::Flow::proceed;
            },
            stop);
    }
    if (stop.stop_requested()) return std::nullopt;
    report();

    std::vector<const std::string*> candidates;
    candidates.reserve(static_cast<std::size_t>(progress.candidates));
    for (const auto& bucket : bySize.buckets()) {
        if (bucket.paths.size() < 2) continue;
        for (const auto& path : bucket.paths) candidates.push_back(&path);
    }

    // Second pass, first look: what the cache remembers of every candidate
    // (its sample's fingerprint, and its digest if it was read whole), and a
    // sample of every other. Within one size, a file whose sample matches no
    // other readable file's cannot have a copy, so it is settled without
    // being read whole.
    std::vector<Verdict> verdicts(candidates.size());
    std::vector<std::uint64_t> fingerprints(candidates.size());
    std::vector<std::string> cachedDigests;
    {
        const auto fromCache = [](HashCache::Remembered remembered) {
            FirstLook look;
            look.readable = true;
            look.fingerprint = remembered.sample;
            look.cached = std::move(remembered.sha1);
            return look;
        };
        // What the listing said is what opening the file would say unless it
        // changed since, so the cache answers an unchanged file on this
        // thread, when its turn comes, without it being opened; only the
        // others go to be sampled. One bit each until then: a search of
        // 100,000 remembered files holds no 100,000 answers at once.
        std::vector<const platform::FileFacts*> listedOf(_cache ? candidates.size() : 0);
        for (std::size_t i = 0; i < listedOf.size(); ++i) listedOf[i] = &listedFacts.at(*candidates[i]);
        const auto rememberedAsListed = [&](std::size_t i) {
            return _cache ? _cache->find(*listedOf[i]) : std::nullopt;
        };
        std::vector<bool> answered(candidates.size());
        std::vector<std::size_t> toSample;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            answered[i] = rememberedAsListed(i).has_value();
            if (!answered[i]) toSample.push_back(i);
        }
        const auto sampleOf = [&](std::size_t i) {
            std::optional<HashCache::Remembered> remembered;
            platform::KnownFacts known;
            // A file changed since it was listed may still be one the cache
            // knows in its present form.
            if (_cache) {
                known = [&](const platform::FileFacts& facts) {
                    remembered = _cache->find(facts);
                    return remembered.has_value();
                };
            }
            platform::FileSample sample = _hasher.sample(*candidates[i], known);
            if (remembered) return fromCache(std::move(*remembered));
            FirstLook look;
            if (!sample.bytes) {
                look.error = std::move(sample.error);
            } else {
                look.readable = true;
                look.fingerprint = fingerprintOf(*sample.bytes);
                look.sampled = sample.facts;
            }
            return look;
        };
        // Opening a file and reading 8 KiB takes tens of microseconds: a few
        // to a job keep the hand-over between threads from adding to it.
        constexpr std::size_t kLooksPerJob = 16;
        OrderedResults<std::vector<FirstLook>> looks((toSample.size() + kLooksPerJob - 1) / kLooksPerJob,
                                                     [&](std::size_t job) {
                                                         std::vector<FirstLook> some;
                                                         const std::size_t end =
                                                             std::min(toSample.size(), (job + 1) * kLooksPerJob);
                                                         for (std::size_t k = job * kLooksPerJob; k < end; ++k)
                                                             some.push_back(sampleOf(toSample[k]));
                                                         return some;
                                                     },
                                                     _hashThreads, stop);
        std::vector<FirstLook> taken;
        std::size_t takenNext = 0;
        std::size_t looked = 0;
        // A job skipped after a stop gives nothing; the caller sees the stop next.
        const auto nextLook = [&]() -> FirstLook {
            const std::size_t i = looked++;
            if (answered[i]) {
                // Another name of the same file, read since, may have taught
                // the cache a newer form: then this one is looked at after all.
                if (auto remembered = rememberedAsListed(i)) return fromCache(std::move(*remembered));
                return sampleOf(i);
            }
            if (takenNext == taken.size()) {
                taken = looks.takeNext();
                takenNext = 0;
                if (taken.empty()) return {};
            }
            return std::move(taken[takenNext++]);
        };
        std::size_t next = 0;
        std::vector<FirstLook> bucketLooks;
        std::unordered_map<std::uint64_t, int> samplesMet;
        for (const auto& bucket : bySize.buckets()) {
            if (bucket.paths.size() < 2) continue;
            bucketLooks.clear();
            samplesMet.clear();
            for (std::size_t k = 0; k < bucket.paths.size(); ++k) {
                if (stop.stop_requested()) return std::nullopt;
                bucketLooks.push_back(nextLook());
                if (bucketLooks.back().readable) ++samplesMet[bucketLooks.back().fingerprint];
            }
            for (std::size_t k = 0; k < bucket.paths.size(); ++k, ++next) {
                FirstLook& look = bucketLooks[k];
                if (!look.readable) {
                    AppLogger::debug("hash failed " + bucket.paths[k] + ": " + look.error, kTag);
                    verdicts[next] = Verdict::unreadable;
                    continue;
                }
                if (look.cached) {
                    verdicts[next] = Verdict::cached;
                    cachedDigests.push_back(std::move(*look.cached));
                } else if (samplesMet[look.fingerprint] < 2) {
                    verdicts[next] = Verdict::settled;
                    if (_cache && look.sampled) _cache->remember(*look.sampled, look.fingerprint, std::nullopt);
                } else {
                    verdicts[next] = Verdict::needsDigest;
                    fingerprints[next] = look.fingerprint;
                    continue;
                }
                progress.hashedBytes += bucket.key;
                report();
            }
        }
    }

    // Second pass, digests: whole files, size by size in first-met order.
    // Files of one size and one sample are likely copies: they are digested
    // together, each read once and each distinct content hashed once.
    struct Alike {
        std::vector<std::string> paths;
    };
    std::vector<Alike> alikes;
    // For each candidate to digest: which set it went to, and where in it.
    std::vector<std::pair<std::size_t, std::size_t>> placeOf(candidates.size());
    std::vector<std::size_t> firstAlikeOfBucket;
    {
        std::size_t at = 0;
        std::unordered_map<std::uint64_t, std::size_t> bySample;
        for (const auto& bucket : bySize.buckets()) {
            if (bucket.paths.size() < 2) continue;
            firstAlikeOfBucket.push_back(alikes.size());
            bySample.clear();
            for (std::size_t k = 0; k < bucket.paths.size(); ++k, ++at) {
                if (verdicts[at] != Verdict::needsDigest) continue;
                auto [it, added] = bySample.try_emplace(fingerprints[at], alikes.size());
                if (added) alikes.emplace_back();
                placeOf[at] = {it->second, alikes[it->second].paths.size()};
                alikes[it->second].paths.push_back(bucket.paths[k]);
            }
        }
        firstAlikeOfBucket.push_back(alikes.size());
    }
    OrderedResults<std::vector<platform::FileDigest>> digests(
        alikes.size(), [&](std::size_t i) { return _hasher.sha1OfAlike(alikes[i].paths, stop); }, _hashThreads, stop);
    std::size_t next = 0;
    std::size_t bucketIndex = 0;
    std::vector<std::vector<platform::FileDigest>> taken;
    auto cached = cachedDigests.begin();
    for (auto& bucket : bySize.buckets()) {
        if (bucket.paths.size() < 2) continue;
        const std::size_t firstAlike = firstAlikeOfBucket[bucketIndex];
        const std::size_t endAlike = firstAlikeOfBucket[++bucketIndex];
        taken.clear();
        for (std::size_t a = firstAlike; a < endAlike; ++a) {
            if (stop.stop_requested()) return std::nullopt;
            taken.push_back(digests.takeNext());
        }
        FirstAddedIndex<std::string> byDigest;
        for (const auto& path : bucket.paths) {
            if (stop.stop_requested()) return std::nullopt;
            const std::size_t at = next++;
            switch (verdicts[at]) {
                case Verdict::unreadable:
                case Verdict::settled: break;
                case Verdict::cached: byDigest.add(std::move(*cached++), path); break;
                case Verdict::needsDigest: {
                    platform::FileDigest& digest = taken[placeOf[at].first - firstAlike][placeOf[at].second];
                    if (digest.stopped) return std::nullopt;
                    if (!digest.sha1) {
                        AppLogger::debug("hash failed " + path + ": " + digest.error, kTag);
                        break;
                    }
                    if (_cache) _cache->remember(digest.facts, fingerprints[at], digest.sha1);
                    byDigest.add(*digest.sha1, path);
                    progress.hashedBytes += bucket.key;
                    report();
                    break;
                }
            }
        }
        for (auto& group : byDigest.buckets()) {
            if (group.paths.size() < 2) continue;
            if (stop.stop_requested()) return std::nullopt;
            ++progress.groups;
            std::vector<FileIdentity> identities;
            identities.reserve(group.paths.size());
            for (const auto& path : group.paths) identities.push_back(listedFacts[path].identity);
            onGroup(DuplicateGroup{group.key, bucket.key, std::move(group.paths), std::move(identities)});
        }
    }
    report();
    return std::nullopt;
}

}  // namespace kelvane
