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
    _scanner = std::make_unique<DiskTreemapScanner>(maxDepth, _fs);
    _status = Status::scanning;
    _root.reset();
    _path.clear();
    _error.reset();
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
            post([this, shared, elapsed] { _finish(std::move(*shared), elapsed); });
        } catch (const std::exception& e) {
            AppLogger::error("disk treemap scan failed", e.what(), kTag);
            post([this, text = QString::fromStdString(e.what())] { _fail(text); });
        } catch (...) {
            AppLogger::error("disk treemap scan failed", "unknown error", kTag);
            post([this] { _fail(QStringLiteral("unknown error")); });
        }
    });
}

void DiskTreemapProvider::_finish(std::optional<DiskNode> result, std::chrono::milliseconds elapsed) {
    _elapsed = elapsed;
    if (!result) {
        _status = Status::error;
        _error = QStringLiteral("目录不存在或扫描被取消");
    } else {
        _root = std::make_shared<const DiskNode>(std::move(*result));
        _path = {_root.get()};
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

bool DiskTreemapProvider::_inShownTree(const DiskNode& node) const {
    // The path holds pointers into the tree, so only a node of this tree may
    // join it: the children of the folder shown, where the map's tiles come from.
    const DiskNode* shown = current();
    if (!shown || !shown->children) return false;
    for (const DiskNode& child : *shown->children) {
        if (&child == &node) return true;
    }
    return false;
}

void DiskTreemapProvider::drillInto(const DiskNode& node) {
    if (!node.isDirectory || node.isLeaf() || !_inShownTree(node)) return;
    _path.push_back(&node);
    emit changed();
}

void DiskTreemapProvider::drillUp() {
    if (_path.size() <= 1) return;
    _path.pop_back();
    emit changed();
}

void DiskTreemapProvider::reset() {
    if (!_root) return;
    _path = {_root.get()};
    emit changed();
}

}  // namespace kelvane
