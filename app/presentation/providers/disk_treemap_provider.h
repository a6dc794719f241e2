#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/providers/field_memory.h"
#include "platform/files/file_system.h"
#include "data/scanners/disk_treemap_scanner.h"
#include "domain/entities/disk_node.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

// The disk map's state: one size scan at a time, its progress, the tree it
// produced and the way down into it (root first, the shown folder last).
// Scans run off the UI thread; state changes and `changed` happen on it.
// A scan drops the tree it replaces, so nodes are handed out only with a share
// in their tree: whoever shows one keeps it alive.
class DiskTreemapProvider : public QObject {
    Q_OBJECT

public:
    // The page's fields as the user left them.
    FieldMemory& fields() { return _fields; }
    enum class Status { idle, scanning, scanned, error };
    Q_ENUM(Status)

    static constexpr int kDefaultDepth = 6;

    explicit DiskTreemapProvider(QObject* parent = nullptr);
    // Tests hand in a file system that can hold a scan half-way.
    explicit DiskTreemapProvider(platform::FileSystem& fs, QObject* parent = nullptr);
    ~DiskTreemapProvider() override;

    Status status() const { return _status; }
    // A text key or an exception's own message; appText() words either.
    const std::optional<QString>& error() const { return _error; }
    std::shared_ptr<const DiskNode> root() const { return _root; }
    // The folder shown; none while there is no tree.
    std::shared_ptr<const DiskNode> current() const;
    // The names of the way down, root first.
    QStringList breadcrumb() const;
    qint64 entries() const { return _entries; }
    qint64 bytes() const { return _bytes; }
    const QString& currentPath() const { return _currentPath; }
    std::chrono::milliseconds elapsed() const { return _elapsed; }
    // How the last finished scan found the sizes.
    ScanEngine engine() const { return _engine; }
    // What the last finished scan could not list.
    const ScanGaps& gaps() const { return _gaps; }

    // Ignored while a scan runs.
    Q_INVOKABLE void scan(const QString& root, int maxDepth = kDefaultDepth);
    Q_INVOKABLE void cancelScan();
    // Only a folder with kept children of the shown tree can be entered;
    // files, summaries, folders at the depth limit and nodes of an earlier
    // tree are ignored.
    void drillInto(const DiskNode& node);
    Q_INVOKABLE void drillUp();
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    FieldMemory _fields;
    void _finish(std::optional<DiskNode> result, const ScanGaps& gaps, std::chrono::milliseconds elapsed);
    void _fail(const QString& message);
    const DiskNode* _shown() const;

    platform::FileSystem& _fs;
    Status _status = Status::idle;
    std::optional<QString> _error;
    ScanGaps _gaps;
    std::shared_ptr<const DiskNode> _root;
    // The way down as child positions from the root, so it never outlives the
    // tree it leads into.
    std::vector<std::size_t> _path;
    qint64 _entries = 0;
    qint64 _bytes = 0;
    QString _currentPath;
    std::chrono::milliseconds _elapsed{0};
    ScanEngine _engine = ScanEngine::walk;
    // The scanner outlives the job: the job (declared after it, so destroyed
    // first) joins the walking thread while the scanner still exists.
    std::unique_ptr<DiskTreemapScanner> _scanner;
    BackgroundJob _job{this};
};

}  // namespace kelvane
