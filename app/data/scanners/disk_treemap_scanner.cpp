#include "data/scanners/disk_treemap_scanner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "data/scanners/disk_children.h"
#include "data/scanners/mft_scanner.h"
#include "data/scanners/seen_files.h"

namespace kelvane {
namespace {

const std::string kTag = "DiskTreemapScanner";

bool isSeparator(char c) { return c == '/' || c == kPathSeparator; }

// A directory whose node is not finished: its own entries are done once
// it has been listed, but subdirectories may still be walking elsewhere.
struct PendingDir {
    std::string path;
    std::size_t nameAt = 0;  // where the name listed in the parent starts in `path`
    FileIdentity listed{};   // what the parent's listing found there, where it says
    int depth = 0;
    bool keep = false;
    std::shared_ptr<PendingDir> parent;
    std::size_t slot = 0;  // where this directory's node goes in the parent's `subNodes`
    // A kept directory's entries in listing order, which keeps equal sizes in
    // listing order after sorting. Nodes, and their paths, are made only for
    // the entries that survive the sort and the cap.
    std::vector<DiskKid> kids;
    std::vector<DiskNode> subNodes;  // finished subdirectories, by `slot`
    bool childrenNone = false;
    std::atomic<std::int64_t> size{0};
    // Unfinished subdirectories, plus one for the directory's own listing.
    std::atomic<std::size_t> pending{1};
    // Held while subdirectories remain to be opened relative to it, so the
    // walk resolves one name per folder rather than its whole path.
    std::unique_ptr<platform::OpenFolder> folder;
    std::atomic<std::size_t> unopened{0};
};

// Folders held open at once. A walk holds about one per level it is in, so
// this binds only on trees deeper than any real one; past it, subfolders
// are opened by their whole path, as without holding.
constexpr int kMaxHeldFolders = 128;

}  // namespace

// One scan. Directories are independent tasks on a shared stack: a worker
// lists one, counts its files, queues its subdirectories, and whoever
// finishes a directory's last subdirectory sorts, caps and hands its node to
// the parent. No recursion, so depth cannot exhaust a thread's stack, and no
// worker ever waits for another's subtree.
class DiskTreemapScanner::_Walk {
public:
    _Walk(DiskTreemapScanner& scanner, const OnProgress& onProgress) : _scanner(scanner), _onProgress(onProgress) {}

    std::optional<DiskNode> run(const std::string& root) {
        auto top = std::make_shared<PendingDir>();
        top->path = root;
        top->keep = 0 < _scanner.maxDepth;
        _stack.push_back(std::move(top));
        std::vector<std::thread> helpers;
        for (unsigned i = 1; i < _scanner._threads; ++i) helpers.emplace_back([this] { work(); });
        work();
        for (auto& h : helpers) h.join();
        if (_failure) std::rethrow_exception(_failure);
        return std::move(_result);
    }

    std::int64_t entries() const { return _entries.load(); }
    std::int64_t bytes() const { return _bytes.load(); }
    ScanGaps gaps() const { return ScanGaps{_unreadable.load(), _rootFailure, 0}; }

private:
    bool cancelled() const { return _scanner._cancelled.load(std::memory_order_relaxed); }

    void work() {
        for (;;) {
            std::shared_ptr<PendingDir> dir;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _done || !_stack.empty(); });
                if (_done) return;
                dir = std::move(_stack.back());
                _stack.pop_back();
            }
            try {
                _scanDir(dir);
            } catch (...) {
                std::lock_guard lock(_mutex);
                if (!_failure) _failure = std::current_exception();
                _done = true;
                _wake.notify_all();
            }
        }
    }

    void _scanDir(const std::shared_ptr<PendingDir>& dir) {
        if (cancelled()) {
            if (dir->parent) _opened(*dir->parent);
            dir->kids.clear();
            release(dir);
            return;
        }
        std::unique_ptr<platform::OpenFolder> folder = _open(*dir);
        std::vector<std::shared_ptr<PendingDir>> subdirs;
        std::int64_t ownBytes = 0;
        // The shared totals are touched once per progress step, not once per
        // entry: two walking threads bumping one counter per file spend
        // their time handing its cache line back and forth.
        std::int64_t counted = 0;
        std::int64_t countedBytes = 0;
        auto flush = [&] {
            _bytes.fetch_add(countedBytes);
            countedBytes = 0;
            std::int64_t before = _entries.fetch_add(counted);
            std::int64_t after = before + counted;
            counted = 0;
            if (after / kProgressInterval > before / kProgressInterval) {
                report(dir->path, after / kProgressInterval * kProgressInterval);
            }
        };
        std::optional<std::string> error = _scanner._fs.listSizes(*folder, [&](const platform::SizedEntry& entry) {
            if (cancelled()) return false;
            if (++counted == kProgressInterval) flush();
            if (entry.statFailed) return true;
            if (entry.type == platform::EntryType::file) {
                if (entry.size <= 0) return true;
                if (!_seen.firstMeeting(entry.links, entry.identity)) return true;
                countedBytes += entry.size;
                ownBytes += entry.size;
                if (dir->keep) dir->kids.push_back(DiskKid{std::string(entry.name), entry.size});
            } else if (entry.type == platform::EntryType::directory) {
                auto sub = std::make_shared<PendingDir>();
                sub->path = joinPath(dir->path, entry.name);
                sub->nameAt = sub->path.size() - entry.name.size();
                sub->listed = entry.identity;
                sub->depth = dir->depth + 1;
                sub->keep = sub->depth < _scanner.maxDepth;
                sub->parent = dir;
                sub->slot = subdirs.size();
                if (dir->keep) dir->kids.push_back(DiskKid{{}, 0, static_cast<std::int32_t>(sub->slot)});
                subdirs.push_back(std::move(sub));
            }
            // Links are counted as entries and nothing more.
            return true;
        });
        if (error) {
            AppLogger::debug("list failed at " + dir->path + ": " + *error, kTag);
            // Only the thread that took the root sets this, before any other
            // thread has work; the joins publish it.
            if (!dir->parent) {
                _rootFailure = ScanGaps::Failure{dir->path, *error};
            } else {
                _unreadable.fetch_add(1, std::memory_order_relaxed);
            }
        }
        flush();
        dir->size.fetch_add(ownBytes);
        dir->childrenNone = !dir->keep;
        if (!subdirs.empty()) {
            if (dir->keep) dir->subNodes.resize(subdirs.size());
            if (_heldFolders.fetch_add(1) < kMaxHeldFolders) {
                dir->unopened.store(subdirs.size());
                dir->folder = std::move(folder);
            } else {
                _heldFolders.fetch_sub(1);
            }
            dir->pending.fetch_add(subdirs.size());
            std::lock_guard lock(_mutex);
            // Reversed, so the first listed is walked first, as depth first would.
            for (auto it = subdirs.rbegin(); it != subdirs.rend(); ++it) _stack.push_back(std::move(*it));
            _wake.notify_all();
        }
        folder.reset();
        release(dir);
    }

    // Relative to the parent while it is held open, else by the whole path;
    // never through a link in the last name.
    std::unique_ptr<platform::OpenFolder> _open(PendingDir& dir) {
        PendingDir* parent = dir.parent.get();
        if (!parent) return _scanner._fs.openFolder(dir.path);
        auto folder = _scanner._fs.openSubfolder(parent->folder.get(), std::string_view(dir.path).substr(dir.nameAt),
                                                 dir.path, dir.listed);
        _opened(*parent);
        return folder;
    }

    // One of `parent`'s subdirectories no longer needs it open; the last one
    // closes it. Nothing else touches `folder` between the listing that set
    // it and this count reaching zero.
    void _opened(PendingDir& parent) {
        if (parent.folder && parent.unopened.fetch_sub(1) == 1) {
            parent.folder.reset();
            _heldFolders.fetch_sub(1);
        }
    }

    void report(const std::string& path, std::int64_t seen) {
        std::lock_guard lock(_progressMutex);
        // Re-checked under the lock: a cancel from inside another thread's
        // report must silence every later one.
        if (cancelled()) return;
        _onProgress(DiskScanProgress{path, seen, _bytes.load()});
    }

    // One of `dir`'s outstanding parts is done; the last one finishes it and
    // passes its node up.
    void release(std::shared_ptr<PendingDir> dir) {
        while (dir && dir->pending.fetch_sub(1) == 1) {
            std::optional<std::vector<DiskNode>> children;
            if (!dir->childrenNone) children = finishDiskChildren(dir->path, dir->kids, dir->subNodes, kMaxChildren);
            // Nothing reads a finished directory's path again.
            std::string name = basenameOrDrive(dir->path);
            DiskNode node{std::move(dir->path), std::move(name), dir->size.load(), true, std::move(children)};
            std::shared_ptr<PendingDir> parent = std::move(dir->parent);
            if (!parent) {
                std::lock_guard lock(_mutex);
                _result = std::move(node);
                _done = true;
                _wake.notify_all();
                return;
            }
            parent->size.fetch_add(node.size);
            if (parent->keep) parent->subNodes[dir->slot] = std::move(node);
            dir = std::move(parent);
        }
    }

    DiskTreemapScanner& _scanner;
    const OnProgress& _onProgress;
    std::atomic<std::int64_t> _entries{0};
    std::atomic<std::int64_t> _bytes{0};
    std::atomic<int> _heldFolders{0};
    SeenFiles _seen;
    std::atomic<std::int64_t> _unreadable{0};
    std::optional<ScanGaps::Failure> _rootFailure;

    std::mutex _progressMutex;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::shared_ptr<PendingDir>> _stack;
    bool _done = false;
    std::exception_ptr _failure;
    std::optional<DiskNode> _result;
};

DiskTreemapScanner::DiskTreemapScanner(int maxDepth, platform::FileSystem& fs, unsigned threads, ScanEngine engine)
    : maxDepth(maxDepth),
      _fs(fs),
      _threads(threads ? threads : std::max(1u, std::thread::hardware_concurrency())),
      _engine(engine) {}

// The tree from the volume's table, or none, with why in `_engineError`
// (for the caller to walk instead or to report).
std::optional<DiskNode> DiskTreemapScanner::_readTable(const std::string& root, const OnProgress& onProgress) {
    platform::NtfsVolume volume = openTableFor(root, _engine);
    if (!volume.opened()) {
        _engineError = volume.error;
        return std::nullopt;
    }
    MftScanner table(std::move(volume), false);
    auto stopped = [&] { return _cancelled.load(); };
    std::optional<std::string> error = table.read(stopped, [&](std::uint64_t records) {
        if (!stopped()) onProgress(DiskScanProgress{root, static_cast<std::int64_t>(records), 0});
    });
    if (stopped()) return std::nullopt;
    DiskNode node;
    if (!error) error = table.diskTree(root, maxDepth, kMaxChildren, node);
    if (error) {
        _engineError = *error;
        return std::nullopt;
    }
    const MftScanner::Counts& counts = table.counts();
    if (counts.unreadable || counts.orphans) {
        AppLogger::info(root + ": " + std::to_string(counts.unreadable) + " unreadable records, " +
                            std::to_string(counts.orphans) + " files in no folder",
                        kTag);
    }
    _ran = ScanEngine::mft;
    onProgress(DiskScanProgress{root, counts.entries, counts.bytes});
    return node;
}

std::optional<DiskNode> DiskTreemapScanner::scan(const std::string& root, const OnProgress& onProgress) {
    _cancelled.store(false);
    _gaps = {};
    _ran = ScanEngine::walk;
    _engineError.clear();
    if (_engine != ScanEngine::walk) {
        std::optional<DiskNode> node = _readTable(root, onProgress);
        if (node || _cancelled.load()) return _cancelled.load() ? std::nullopt : std::move(node);
        if (_engine == ScanEngine::mft) return std::nullopt;
        AppLogger::info("walking " + root + ": the file table could not be read: " + _engineError, kTag);
        _engineError.clear();
    }
    if (!_fs.directoryExists(root)) return std::nullopt;
    _Walk walk(*this, onProgress);
    std::optional<DiskNode> node = walk.run(root);
    if (_cancelled.load() || !node) return std::nullopt;
    _gaps = walk.gaps();
    onProgress(DiskScanProgress{root, walk.entries(), walk.bytes()});
    return node;
}

void DiskTreemapScanner::cancel() { _cancelled.store(true); }

std::string DiskTreemapScanner::basenameOrDrive(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isSeparator(path[start - 1])) --start;
    std::string last = path.substr(start, end - start);
    // "D:" is what is left of a drive root: the drive itself, not a name.
    bool drive = start == 0 && last.size() == 2 && last[1] == ':' && kPathSeparator == '\\';
    return last.empty() || drive ? path : last;
}

}  // namespace kelvane
