#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvane {

class SettingsStore;

// The cleanup reminder: whether it is on, how often it comes, and when it was
// last accepted or postponed. Times are milliseconds since 1970-01-01 UTC, so
// the rules do not depend on the time zone.
class ScheduleProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // "daily", "weekly" or "monthly".
    Q_PROPERTY(QString interval READ interval NOTIFY changed)
    // The local date of the last accepted reminder as "2024-03-05"; empty when never.
    Q_PROPERTY(QString lastRunDate READ lastRunDate NOTIFY changed)

public:
    using Clock = std::function<std::int64_t()>;  // now, in ms since the epoch
    static constexpr std::int64_t kDayMs = 86'400'000;

    ScheduleProvider(SettingsStore& settings, Clock now, QObject* parent = nullptr);

    bool enabled() const { return _enabled; }
    QString interval() const;
    QString lastRunDate() const;
    std::optional<std::int64_t> lastRunMs() const { return _lastRunMs; }
    std::optional<std::int64_t> lastSkipMs() const { return _lastSkipMs; }
    int intervalDays() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE bool isDue() const;
    // Whole days since the last run (truncated toward zero); null when never.
    Q_INVOKABLE QVariant daysSinceLastRun() const;
    // The days the reminder text names: since the last run, else the interval.
    Q_INVOKABLE int reminderDays() const;
    Q_INVOKABLE void snooze();
    Q_INVOKABLE void markRanNow();
    Q_INVOKABLE void setEnabled(bool value);
    // Anything but the three interval names is ignored.
    Q_INVOKABLE void setInterval(const QString& interval);

signals:
    void changed();

private:
    enum class Interval { daily, weekly, monthly };
    static std::optional<Interval> _parseInterval(const QString& name);

    SettingsStore& _settings;
    Clock _now;
    bool _enabled = false;
    Interval _interval = Interval::weekly;
    std::optional<std::int64_t> _lastRunMs;
    std::optional<std::int64_t> _lastSkipMs;
};

}  // namespace kelvane
