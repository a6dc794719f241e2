/*
 * Loads the installed programs on a worker and serves them as a filtered, sorted copy. A refresh
 * posts either the new list or an error text back to the UI thread, where the members are changed.
 * The query and the sort order are merely stored and announced; the work they call for happens
 * when the list is read, with a comparator chosen by the current sort and small key helpers that
 * give missing sizes and dates a fixed place.
 */
#include "presentation/providers/installed_programs_provider.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/utils/logger.h"
#include "data/repositories/installed_programs_repository.h"

namespace kelvane {
namespace {

const char* const kTag = "InstalledProgramsProvider";

// Plain UTF-16 code-unit order, as the design asks: QString's own comparison
// orders by code point, which differs once surrogate pairs are involved.
bool lessByCodeUnits(const QString& a, const QString& b) {
    // The first differing unit decides, and a prefix sorts before the longer text. U+1F600 is
    // stored as 0xD83D 0xDE00, so it sorts before U+FF21, although its code point is higher.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

QString lower(const std::string& text) { return QString::fromStdString(text).toLower(); }

// An unknown size becomes -1, below a known size of 0, so in descending order it comes last.
qint64 sizeKey(const InstalledProgram& p) { return p.sizeBytes().value_or(-1); }

qint64 dateKey(const InstalledProgram& p) {
    const auto day = p.installDateTime();
    if (!day) return -1;
    const std::chrono::year_month_day ymd{*day};
    const QDate date(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())));
    // A day that does not exist, such as 30 February, gets the same -1 as a missing date, which
    // puts both behind dates later than 1970.
    if (!date.isValid()) return -1;
    return QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
}

}  // namespace

InstalledProgramsProvider::InstalledProgramsProvider(QObject* parent)
    : InstalledProgramsProvider([] { return InstalledProgramsRepository().build().programs(); }, parent) {}

InstalledProgramsProvider::InstalledProgramsProvider(Source source, QObject* parent)
    : QObject(parent), _source(std::move(source)) {}

const char* InstalledProgramsProvider::sortLabelKey(Sort sort) {
    switch (sort) {
        case Sort::name: return "programs.sortName";
        case Sort::sizeDesc: return "programs.sortSize";
        case Sort::installDateDesc: return "programs.sortDate";
        case Sort::publisher: return "programs.sortPublisher";
    }
    return "";
}

void InstalledProgramsProvider::refresh() {
    if (_status == Status::loading) return;
    // Set before the job starts, so a second call made meanwhile returns at the check above.
    _status = Status::loading;
    _error.reset();
    emit changed();

    _job.start([this, source = _source](std::stop_token, const BackgroundJob::Post& post) {
        try {
            // The shared pointer lets the posted lambda be copied without copying the list, which
            // is moved into _all only on the UI thread.
            auto list = std::make_shared<std::vector<InstalledProgram>>(source());
            post([this, list] {
                _all = std::move(*list);
                _status = Status::loaded;
                emit changed();
            });
        } catch (const std::exception& e) {
            AppLogger::error("installed programs refresh failed", e.what(), kTag);
            post([this, text = QString::fromStdString(e.what())] {
                _status = Status::error;
                _error = text;
                emit changed();
            });
        } catch (...) {
            // A thrown value that is no std::exception passes the handler above; without this one
            // nothing would be posted and the status would stay at loading.
            AppLogger::error("installed programs refresh failed", "unknown error", kTag);
            post([this] {
                _status = Status::error;
                _error = QStringLiteral("unknown error");
                emit changed();
            });
        }
    });
}

void InstalledProgramsProvider::setQuery(const QString& text) {
    if (text == _query) return;
    _query = text;
    emit changed();
}

void InstalledProgramsProvider::setSort(Sort sort) {
    if (sort == _sort) return;
    _sort = sort;
    emit changed();
}

std::vector<InstalledProgram> InstalledProgramsProvider::programs() const {
    const QString q = _query.trimmed().toLower();
    std::vector<InstalledProgram> result;
    for (const InstalledProgram& p : _all) {
        // A blank query keeps everything; otherwise a match in the name or the publisher is
        // enough, and a program without a publisher is matched by name alone.
        if (q.isEmpty() || lower(p.name).contains(q) || (p.publisher && lower(*p.publisher).contains(q))) {
            result.push_back(p);
        }
    }
    // Stable, so programs with equal keys, such as two of unknown size, keep the order the source
    // gave them.
    std::stable_sort(result.begin(), result.end(), _comparator());
    return result;
}

std::function<bool(const InstalledProgram&, const InstalledProgram&)> InstalledProgramsProvider::_comparator() const {
    switch (_sort) {
        case Sort::sizeDesc:
            // Strictly greater: with >= two equal keys would each come before the other, which
            // breaks the ordering std::stable_sort requires.
            return [](const InstalledProgram& a, const InstalledProgram& b) { return sizeKey(a) > sizeKey(b); };
        case Sort::installDateDesc:
            return [](const InstalledProgram& a, const InstalledProgram& b) { return dateKey(a) > dateKey(b); };
        case Sort::publisher:
            return [](const InstalledProgram& a, const InstalledProgram& b) {
                return lessByCodeUnits(QString::fromStdString(a.publisher.value_or("")),
                                       QString::fromStdString(b.publisher.value_or("")));
            };
        // The name order stands after the switch, so every path returns a comparator.
        case Sort::name: break;
    }
    return [](const InstalledProgram& a, const InstalledProgram& b) {
        return lessByCodeUnits(lower(a.name), lower(b.name));
    };
}

}  // namespace kelvane
