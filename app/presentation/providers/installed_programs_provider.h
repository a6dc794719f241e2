#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "domain/entities/installed_program.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

// The installed programs list: loaded from the Uninstall keys on request,
// shown filtered by a search text and in one of four orders. Nothing is
// cached: the list is small and every read filters and sorts afresh.
class InstalledProgramsProvider : public QObject {
    Q_OBJECT

public:
    enum class Status { idle, loading, loaded, error };
    Q_ENUM(Status)
    enum class Sort { name, sizeDesc, installDateDesc, publisher };
    Q_ENUM(Sort)

    // Reads the inventory; may throw. Runs off the UI thread.
    using Source = std::function<std::vector<InstalledProgram>()>;

    explicit InstalledProgramsProvider(QObject* parent = nullptr);
    explicit InstalledProgramsProvider(Source source, QObject* parent = nullptr);

    // The text key of the label a sort is shown by.
    static const char* sortLabelKey(Sort sort);

    Status status() const { return _status; }
    const std::optional<QString>& error() const { return _error; }
    const QString& query() const { return _query; }
    Sort sort() const { return _sort; }
    std::vector<InstalledProgram> programs() const;
    int filteredCount() const { return static_cast<int>(programs().size()); }

    // Ignored while loading; the previous list stays until the new one is in,
    // and also when loading fails.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setQuery(const QString& text);
    void setSort(Sort sort);

signals:
    void changed();

private:
    std::function<bool(const InstalledProgram&, const InstalledProgram&)> _comparator() const;

    Source _source;
    Status _status = Status::idle;
    std::optional<QString> _error;
    std::vector<InstalledProgram> _all;
    QString _query;
    Sort _sort = Sort::name;
    BackgroundJob _job{this};
};

}  // namespace kelvane
