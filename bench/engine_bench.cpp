// Runs one file-system engine over a tree and prints what it found with the
// peak resident memory the run added, as key=value pairs for the benchmark
// script. Usage:
//   kelvane_engine_bench disk ROOT [MAXDEPTH] [THREADS] [walk|mft]
//   kelvane_engine_bench mft IMAGE          (the file table read alone)
//   kelvane_engine_bench large ROOT MINBYTES
//   kelvane_engine_bench dup ROOT [MINBYTES] [MAXFILES] [THREADS] [CACHEFILE [fresh]]
// With CACHEFILE the search uses that hash cache ("fresh": deleted first,
// as on a first search).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/scanners/disk_treemap_scanner.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "data/scanners/mft_scanner.h"
#include "data/services/hash_cache.h"
#include "core/utils/local_time.h"

namespace {

// Peak resident set so far, from the kernel's own high-water mark.
long peakRssKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

long countNodes(const kelvane::DiskNode& node) {
    long n = 1;
    if (node.children) {
        for (const auto& c : *node.children) n += countNodes(c);
    }
    return n;
}

// The real hasher, adding up the bytes it reads whole.
class CountingHasher final : public kelvane::platform::FileHasher {
public:
    kelvane::platform::FileDigest sha1(const std::string& path, std::stop_token stop) override {
        auto digest = kelvane::platform::realFileHasher().sha1(path, stop);
        if (digest.sha1 && digest.facts.size > 0) digested += digest.facts.size;
        return digest;
    }
    std::vector<kelvane::platform::FileDigest> sha1OfAlike(const std::vector<std::string>& paths,
                                                           std::stop_token stop) override {
        auto digests = kelvane::platform::realFileHasher().sha1OfAlike(paths, stop);
        for (const auto& digest : digests) {
            if (digest.sha1 && digest.facts.size > 0) digested += digest.facts.size;
        }
        return digests;
    }
    kelvane::platform::FileSample sample(const std::string& path, const kelvane::platform::KnownFacts& known) override {
        return kelvane::platform::realFileHasher().sample(path, known);
    }
    std::atomic<long long> digested{0};
};

long long arg(int argc, char** argv, int i, long long fallback) { return argc > i ? std::atoll(argv[i]) : fallback; }

}  // namespace

int main(int argc, char** argv) {
    using namespace kelvane;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s disk|large|dup ROOT [args]\n", argv[0]);
        return 64;
    }
    const std::string mode = argv[1];
    const std::string root = argv[2];
    const long before = peakRssKib();
    if (mode == "disk") {
        const std::string engine = argc > 5 ? argv[5] : "walk";
        DiskTreemapScanner scanner(static_cast<int>(arg(argc, argv, 3, 6)), platform::realFileSystem(),
                                   static_cast<unsigned>(arg(argc, argv, 4, 0)),
                                   parseScanEngine(engine).value_or(ScanEngine::walk));
        DiskScanProgress last;
        auto node = scanner.scan(root, [&](const DiskScanProgress& p) { last = p; });
        if (!node) {
            std::fprintf(stderr, "no tree: %s\n", scanner.engineError().c_str());
            return 1;
        }
        std::printf("entries=%lld bytes=%lld nodes=%ld", static_cast<long long>(last.entries),
                    static_cast<long long>(node->size), countNodes(*node));
    } else if (mode == "mft") {
        // The whole table read and parsed, as the reader does it (two
        // threads): records per second.
        const auto started = std::chrono::steady_clock::now();
        MftScanner table(platform::openNtfsImage(root), false);
        if (auto error = table.read()) {
            std::fprintf(stderr, "%s\n", error->c_str());
            return 1;
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
        std::printf("records=%llu read_us=%lld records_per_s=%lld",
                    static_cast<unsigned long long>(table.counts().records), static_cast<long long>(us),
                    static_cast<long long>(table.counts().records / (us / 1e6)));
    } else if (mode == "large") {
        LargeFileScanner scanner(arg(argc, argv, 3, 100LL << 20), {});
        long items = 0;
        scanner.scan(root, [&](const LargeFileItem&) { ++items; });
        std::printf("items=%ld", items);
    } else if (mode == "dup") {
        CountingHasher hasher;
        // The search alone, cache load and save included: what a second
        // search saves is measured apart from the cost of starting a process.
        const auto started = std::chrono::steady_clock::now();
        std::optional<HashCache> cache;
        if (argc > 6) {
            if (argc > 7 && std::string(argv[7]) == "fresh") std::filesystem::remove(argv[6]);
            cache.emplace(argv[6], currentTimeMs());
        }
        DuplicateFileScanner scanner(arg(argc, argv, 3, 1), arg(argc, argv, 4, DuplicateFileScanner::kDefaultMaxFiles),
                                     platform::realFileSystem(), hasher, static_cast<unsigned>(arg(argc, argv, 5, 0)),
                                     cache ? &*cache : nullptr);
        DuplicateScanProgress last;
        long groups = 0;
        scanner.scan(
            {root}, [&](const DuplicateScanProgress& p) { last = p; }, [&](const DuplicateGroup&) { ++groups; });
        const double searchMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("indexed=%lld candidates=%lld groups=%ld hashed_bytes=%lld digested_bytes=%lld search_us=%lld",
                    static_cast<long long>(last.indexed), static_cast<long long>(last.candidates), groups,
                    static_cast<long long>(last.hashedBytes), hasher.digested.load(),
                    static_cast<long long>(searchMs * 1000));
    } else {
        std::fprintf(stderr, "unknown engine %s\n", mode.c_str());
        return 64;
    }
    std::printf(" rss_added_kib=%ld\n", peakRssKib() - before);
    return 0;
}
