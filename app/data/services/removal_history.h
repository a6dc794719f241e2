#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/entities/history_entry.h"
#include "platform/files/append_file.h"

namespace kelvane {

// What the history file holds, in the order it was written.
struct HistoryLog {
    std::vector<HistoryEntry> entries;
    std::vector<RestoreRecord> restores;
    std::int64_t skippedLines = 0;     // torn or unreadable lines left out
    std::optional<std::string> error;  // the file could not be read at all
};

// The history of every removal and restore: "history.jsonl" in the data
// directory, one JSON object a line. A line is added with one append-only
// write, so a crash mid-write tears at most that line; the reader skips a
// torn line with a warning, and the next writer starts on a fresh line.
// Bounded: when a run begins, entries older than 180 days and all but the
// newest 100,000 lines are dropped, by writing the rest to a temporary file
// renamed over the history. Safe to use from several threads at once.
class RemovalHistory {
public:
    static constexpr std::int64_t kMaxLines = 100000;
    static constexpr std::int64_t kMaxAgeMs = 180LL * 24 * 60 * 60 * 1000;
    using Clock = std::function<std::int64_t()>;

    explicit RemovalHistory(std::string path, Clock now = {});
    ~RemovalHistory();

    // The history every removal of this process writes to: the entry routine
    // installs it once the data directory is settled. Nothing is written
    // while none is installed (the engine's tests).
    static void install(std::shared_ptr<RemovalHistory> history);
    static std::shared_ptr<RemovalHistory> installed();

    const std::string& path() const { return _path; }
    std::int64_t now() const { return _now(); }

    // A new run's id ("20270103-071644-3f2a"); the bounds are applied first
    // while no other run of this process has the file open.
    std::string beginRun();
    // The end of a run: what it appended is put on the disk.
    void endRun();
    // False when the line could not be written (logged).
    bool append(const HistoryEntry& entry);
    bool append(const RestoreRecord& record);

    HistoryLog read() const;

    // One line of the file, without its line end, and back.
    static std::string encode(const HistoryEntry& entry);
    static std::string encode(const RestoreRecord& record);

private:
    bool _appendLine(const std::string& line);
    void _applyBounds();

    std::string _path;
    Clock _now;
    std::mutex _mutex;
    std::unique_ptr<platform::AppendFile> _file;
    int _openRuns = 0;
};

// One removal's place in the history: every item it handles is recorded
// under one run id, numbered in order, before the removal's call returns.
// Does nothing when no history is installed.
class HistoryRun {
public:
    explicit HistoryRun(std::string module, std::shared_ptr<RemovalHistory> history = RemovalHistory::installed());
    ~HistoryRun();
    HistoryRun(const HistoryRun&) = delete;
    HistoryRun& operator=(const HistoryRun&) = delete;

    const std::string& id() const { return _id; }
    // Fills in the time, run, number and module.
    void record(HistoryEntry entry) const;

private:
    std::shared_ptr<RemovalHistory> _history;
    std::string _module;
    std::string _id;
    mutable std::atomic<std::int64_t> _seq{0};
};

}  // namespace kelvane
