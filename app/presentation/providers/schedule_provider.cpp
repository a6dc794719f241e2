/*
 * Decides when the cleanup reminder is due, from the clock, the interval and the last run and
 * postponement. Until load is called the reminder is off and weekly, whatever the store holds.
 * Each setter changes the member first, then emits changed, then writes to the store.
 */
#include "presentation/providers/schedule_provider.h"

#include <QDateTime>

#include "data/services/settings_store.h"

namespace kelvane {
namespace {

const std::string kEnabled = "schedule.enabled";
const std::string kInterval = "schedule.interval";
const std::string kLastRun = "schedule.lastRunMs";
const std::string kLastSkip = "schedule.lastSkipMs";

// A stored time of zero or less counts as never, so it cannot show up as a run in 1970.
std::optional<std::int64_t> positive(std::optional<std::int64_t> ms) {
    if (ms && *ms > 0) return ms;
    return std::nullopt;
}

}  // namespace

ScheduleProvider::ScheduleProvider(SettingsStore& settings, Clock now, QObject* parent)
    : QObject(parent), _settings(settings), _now(std::move(now)) {}

QString ScheduleProvider::interval() const {
    switch (_interval) {
        case Interval::daily: return QStringLiteral("daily");
        case Interval::weekly: return QStringLiteral("weekly");
        case Interval::monthly: return QStringLiteral("monthly");
    }
    return QStringLiteral("weekly");
}

// A month is a fixed 30 days, whatever the calendar says.
int ScheduleProvider::intervalDays() const {
    switch (_interval) {
        case Interval::daily: return 1;
        case Interval::weekly: return 7;
        case Interval::monthly: return 30;
    }
    return 7;
}

QString ScheduleProvider::lastRunDate() const {
    if (!_lastRunMs) return {};
    return QDateTime::fromMSecsSinceEpoch(*_lastRunMs).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// A missing or unknown interval name falls back to weekly; nothing is written back.
void ScheduleProvider::load() {
    _enabled = _settings.getBool(kEnabled).value_or(false);
    _interval =
        _parseInterval(QString::fromStdString(_settings.getString(kInterval).value_or(""))).value_or(Interval::weekly);
    _lastRunMs = positive(_settings.getInt(kLastRun));
    _lastSkipMs = positive(_settings.getInt(kLastSkip));
    emit changed();
}

// A postponement holds for 24 hours. After that whole days count: on a weekly interval, 6 days and
// 23 hours give 6 and are not due, while exactly 7 days are. If it never ran, an enabled reminder
// is due at once.
bool ScheduleProvider::isDue() const {
    if (!_enabled) return false;
    const std::int64_t now = _now();
    // A postponement in the future (clock set back) also counts as recent.
    if (_lastSkipMs && now - *_lastSkipMs < kDayMs) return false;
    if (_lastRunMs && (now - *_lastRunMs) / kDayMs < intervalDays()) return false;
    return true;
}

QVariant ScheduleProvider::daysSinceLastRun() const {
    if (!_lastRunMs) return {};
    return QVariant::fromValue<qint64>((_now() - *_lastRunMs) / kDayMs);
}

// A run 9 days ago gives 9; with no run yet, a monthly interval gives 30.
int ScheduleProvider::reminderDays() const {
    QVariant days = daysSinceLastRun();
    return days.isNull() ? intervalDays() : static_cast<int>(days.toLongLong());
}

void ScheduleProvider::snooze() {
    _lastSkipMs = _now();
    emit changed();
    _settings.setInt(kLastSkip, *_lastSkipMs);
}

// A run cancels the postponement in memory and in the store; otherwise the next load would bring
// the old one back.
void ScheduleProvider::markRanNow() {
    _lastRunMs = _now();
    _lastSkipMs.reset();
    emit changed();
    _settings.setInt(kLastRun, *_lastRunMs);
    _settings.remove(kLastSkip);
}

void ScheduleProvider::setEnabled(bool value) {
    if (value == _enabled) return;
    _enabled = value;
    emit changed();
    _settings.setBool(kEnabled, value);
}

std::optional<ScheduleProvider::Interval> ScheduleProvider::_parseInterval(const QString& name) {
    if (name == QLatin1String("daily")) return Interval::daily;
    if (name == QLatin1String("weekly")) return Interval::weekly;
    if (name == QLatin1String("monthly")) return Interval::monthly;
    return std::nullopt;
}

// Choosing the current interval again neither signals nor writes.
void ScheduleProvider::setInterval(const QString& interval) {
    auto chosen = _parseInterval(interval);
    if (!chosen || *chosen == _interval) return;
    _interval = *chosen;
    emit changed();
    _settings.setString(kInterval, this->interval().toStdString());
}

}  // namespace kelvane
