#include "presentation/providers/disk_treemap_provider.h"

#include <exception>

#include "core/utils/logger.h"

namespace kelvane {
namespace {

const char* const kTag = "DiskTreemapProvider";

}  // namespace

DiskTreemapProvider::DiskTreemapProvider(QObject* parent) : DiskTreemapProvider(platform::realFileSystem(), parent) {}

DiskTreemapProvider::DiskTreemapProvider(platform::FileSystem& fs, QObject* parent)
    : QObject(parent), _fs(fs), _scanner(std::make_unique<DiskTreemapScanner>(kDefaultDepth, fs)) {}

DiskTreemapProvider::~DiskTreemapProvider() {
    // Closing the window must not wait for a whole disk to be walked.
    _job.requestStop();
}

void DiskTreemapProvider::scan(const QString& root, int maxDepth) {
    if (_status == Status::scanning) return;
    _job.stop();
    // The file table describes the real disk; a stand-in file system has none.
    const ScanEngine engine = &_fs == &platform::realFileSystem() ? ScanEngine::automatic : ScanEngine::walk;
    _scanner = std::make_unique<DiskTreemapScanner>(maxDepth, _fs, 0, engine);
    _status = Status::scanning;
    _root.reset();
    _path.clear();
    _error.reset();
    _gaps = {};
    _entries = 0;
    _bytes = 0;
    _currentPath = root;
    _elapsed = std::chrono::milliseconds{0};
    emit changed();

    DiskTreemapScanner* scanner = _scanner.get();
    _job.start([this, scanner, root = root.toStdString()](std::stop_token stop, const BackgroundJob::Post& post) {
        const auto started = std::chrono::steady_clock::now();
        // The scanner clears its cancel flag when its walk begins, so a cancel
        // pressed before this thread got there would be lost: it also stops
        // the job, and a stopped job's result counts as cancelled.
        std::stop_callback cancelWalk(stop, [scanner] { scanner->cancel(); });
        try {
            std::optional<DiskNode> result;
            if (!stop.stop_requested()) {
                result = scanner->scan(root, [this, &post](const DiskScanProgress& progress) {
                    post([this, progress] {
                        if (_status != Status::scanning) return;
                        _entries = progress.entries;
                        _bytes = progress.bytes;
                        _currentPath = QString::fromStdString(progress.currentPath);
                        emit changed();
                    });
                });
            }
            if (stop.stop_requested()) result.reset();
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            auto shared = std::make_shared<std::optional<DiskNode>>(std::move(result));
            post([this, shared, gaps = scanner->gaps(), elapsed, engine = scanner->engineRan()] {
                _engine = engine;
                _finish(std::move(*shared), gaps, elapsed);
            });
        } catch (const std::exception& e) {
            AppLogger::error("disk treemap scan failed", e.what(), kTag);
            post([this, text = QString::fromStdString(e.what())] { _fail(text); });
        } catch (...) {
            AppLogger::error("disk treemap scan failed", "unknown error", kTag);
            post([this] { _fail(QStringLiteral("unknown error")); });
        }
    });
}

void DiskTreemapProvider::_finish(std::optional<DiskNode> result, const ScanGaps& gaps,
                                  std::chrono::milliseconds elapsed) {
    _elapsed = elapsed;
    if (!result) {
        _status = Status::error;
        _error = QStringLiteral("disk.notFound");  // a text key: the page words it
    } else if (gaps.unreadableRoot) {
        // A root that cannot be listed measures 0 B: that is no map of it.
        _status = Status::error;
        _error = QStringLiteral("scanGaps.unreadableRoot");
    } else {
        _gaps = gaps;
        _root = std::make_shared<const DiskNode>(std::move(*result));
        _path.clear();
        _status = Status::scanned;
    }
    emit changed();
}

void DiskTreemapProvider::_fail(const QString& message) {
    _status = Status::error;
    _error = message;
    emit changed();
}

void DiskTreemapProvider::cancelScan() {
    if (_status == Status::scanning) _job.requestStop();
}

const DiskNode* DiskTreemapProvider::_shown() const {
    // No tree, no path: a scan clears both.
    const DiskNode* node = _root.get();
    for (std::size_t index : _path) node = &(*node->children)[index];
    return node;
}

std::shared_ptr<const DiskNode> DiskTreemapProvider::current() const {
    if (!_root) return nullptr;
    return {_root, _shown()};
}

QStringList DiskTreemapProvider::breadcrumb() const {
    QStringList names;
    if (!_root) return names;
    const DiskNode* node = _root.get();
    names << QString::fromStdString(node->name);
    for (std::size_t index : _path) {
        node = &(*node->children)[index];
        names << QString::fromStdString(node->name);
    }
    return names;
}

void DiskTreemapProvider::drillInto(const DiskNode& node) {
    // Only a child of the folder shown, where the map's tiles come from, is
    // found here: a node of an earlier tree someone still holds is not.
    const DiskNode* shown = _shown();
    if (!shown || !shown->children || !node.isDirectory || node.isLeaf()) return;
    const std::vector<DiskNode>& children = *shown->children;
    for (std::size_t index = 0; index < children.size(); ++index) {
        if (&children[index] != &node) continue;
        _path.push_back(index);
        emit changed();
        return;
    }
}

void DiskTreemapProvider::drillUp() {
    if (_path.empty()) return;
    _path.pop_back();
    emit changed();
}

void DiskTreemapProvider::reset() {
    if (!_root) return;
    _path.clear();
    emit changed();
}

}  // namespace kelvane
