#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

// The program's preferences in one compact UTF-8 JSON object,
// "settings.json" in the data directory (so portable mode carries them along).
// The file is read once, on first access, and every change rewrites it whole.
// Writes run one behind the other on a writer thread, each encoding the map as
// it stands when that write starts, so a burst of changes ends in a file that
// holds all of them. Members the program does not know are kept and written
// back unchanged.
//
// A file that exists but could not be read or parsed counts as empty; before
// the first write replaces it, its bytes are kept aside as "settings.json.bak"
// so a hand edit gone wrong is not lost.
class SettingsStore {
public:
    // The process-wide store over AppPaths::settingsFile().
    static SettingsStore& instance();

    explicit SettingsStore(std::string path);
    // Finishes every queued write before returning.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::optional<bool> getBool(const std::string& key);
    // Integers as stored; other numbers truncated toward zero when they fit.
    std::optional<std::int64_t> getInt(const std::string& key);
    std::optional<std::string> getString(const std::string& key);
    // An array of texts; members that are not texts are skipped.
    std::optional<std::vector<std::string>> getStringList(const std::string& key);

    // Each changes the map at once and queues a write of the whole file; the
    // future completes when that write has finished (failed writes are logged,
    // the value stays in memory).
    std::shared_future<void> setBool(const std::string& key, bool value);
    std::shared_future<void> setInt(const std::string& key, std::int64_t value);
    std::shared_future<void> setString(const std::string& key, const std::string& value);
    std::shared_future<void> setStringList(const std::string& key, const std::vector<std::string>& values);
    std::shared_future<void> remove(const std::string& key);

    // Waits until every write queued so far has finished.
    void flush();

    const std::string& path() const { return _path; }

private:
    std::optional<nlohmann::json> _get(const std::string& key);
    std::shared_future<void> _set(const std::string& key, nlohmann::json value);
    void _ensureLoaded();
    void _load();
    std::shared_future<void> _persist();
    void _writerLoop();
    void _write();

    const std::string _path;

    std::mutex _mutex;  // guards everything below
    std::optional<nlohmann::json> _map;
    bool _keepAsideBeforeWrite = false;
    std::deque<std::promise<void>> _queue;
    std::shared_future<void> _lastWrite;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _writer;  // last: started once everything above exists
};

}  // namespace kelvane
