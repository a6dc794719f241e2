#include "data/services/settings_store.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

#include "data/paths/app_paths.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/files/atomic_file.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "SettingsStore";

bool onlyWhiteSpace(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store(AppPaths::settingsFile());
    return store;
}

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)), _writer([this] { _writerLoop(); }) {}

SettingsStore::~SettingsStore() {
    {
        // Setting the flag under the mutex keeps the writer from missing it between testing its
        // wait condition and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _writer.join();  // the loop drains the queue before it ends
}

std::optional<bool> SettingsStore::getBool(const std::string& key) {
    auto value = _get(key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::int64_t> SettingsStore::getInt(const std::string& key) {
    auto value = _get(key);
    if (!value) return std::nullopt;
    // Must come before the is_number_integer test, which is also true for unsigned values; a
    // number above the signed maximum would otherwise be converted to a wrong one.
    if (value->is_number_unsigned()) {
        auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        // Truncation comes before the range test: 2.9 gives 2 and -2.9 gives -2. NaN and the
        // infinities are caught by isfinite, since casting them to an integer is undefined.
        double d = std::trunc(value->get<double>());
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::string> SettingsStore::getString(const std::string& key) {
    auto value = _get(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::shared_future<void> SettingsStore::setBool(const std::string& key, bool value) { return _set(key, value); }

std::shared_future<void> SettingsStore::setInt(const std::string& key, std::int64_t value) { return _set(key, value); }

std::shared_future<void> SettingsStore::setString(const std::string& key, const std::string& value) {
    return _set(key, value);
}

std::shared_future<void> SettingsStore::remove(const std::string& key) {
    std::lock_guard lock(_mutex);
    _ensureLoaded();
    _map->erase(key);
    return _persist();
}

void SettingsStore::flush() {
    std::shared_future<void> last;
    {
        std::lock_guard lock(_mutex);
        // Only the newest future is needed, because writes finish in queue order. The wait happens
        // after the lock is released; the writer needs the same mutex to finish, so waiting with
        // it held would deadlock.
        last = _lastWrite;
    }
    if (last.valid()) last.wait();
}

std::optional<std::vector<std::string>> SettingsStore::getStringList(const std::string& key) {
    auto value = _get(key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& member : *value) {
        if (member.is_string()) out.push_back(member.get<std::string>());
    }
    return out;
}

std::shared_future<void> SettingsStore::setStringList(const std::string& key, const std::vector<std::string>& values) {
    return _set(key, nlohmann::json(values));
}

std::optional<nlohmann::json> SettingsStore::_get(const std::string& key) {
    std::lock_guard lock(_mutex);
    _ensureLoaded();
    auto it = _map->find(key);
    if (it == _map->end()) return std::nullopt;
    // Hands out a copy, so the caller can use the value after the lock is gone while other threads
    // change the map.
    return *it;
}

std::shared_future<void> SettingsStore::_set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(_mutex);
    _ensureLoaded();
    (*_map)[key] = std::move(value);
    return _persist();
}

// Callers hold _mutex, so concurrent first accesses share this one load.
void SettingsStore::_ensureLoaded() {
    if (!_map) _load();
}

void SettingsStore::_load() {
    // Set before anything can fail: a missing or unreadable file then leaves an empty object, and
    // _ensureLoaded does not try the load again.
    _map = nlohmann::json::object();
    const auto fsPath = toFsPath(_path);
    std::error_code ec;
    if (!std::filesystem::exists(fsPath, ec)) return;
    try {
        std::ifstream in(fsPath, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + _path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::runtime_error("cannot read " + _path);
        if (onlyWhiteSpace(text)) return;
        auto parsed = nlohmann::json::parse(text);
        if (parsed.is_object()) {
            _map = std::move(parsed);
        } else {
            // Valid JSON but not ours: treat as empty, yet keep it like a
            // corrupt file, since the next write would otherwise erase it.
            _keepAsideBeforeWrite = true;
        }
    } catch (const std::exception& e) {
        AppLogger::warn(std::string("settings load failed: ") + e.what(), kTag);
        _keepAsideBeforeWrite = true;
    }
}

// Callers hold _mutex.
std::shared_future<void> SettingsStore::_persist() {
    // Every change gets its own promise and its own write. If a second key is set while the first
    // write is still waiting, that first write already contains both, and the second writes the
    // same content again.
    _queue.emplace_back();
    _lastWrite = _queue.back().get_future().share();
    _wake.notify_one();
    return _lastWrite;
}

void SettingsStore::_writerLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // The queue is tested along with _stopping, so a stop request with two writes pending
        // still performs both before the loop returns.
        _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) return;  // stopping with nothing left to write
        // _write takes the mutex itself, and it is not recursive, so it must be free here. Callers
        // may append meanwhile; the front entry stays in place because only this thread pops.
        lock.unlock();
        _write();
        lock.lock();
        // Fulfilled even when the write failed, since _write logs its exceptions and returns; a
        // waiter learns that the attempt is over, not that it succeeded.
        _queue.front().set_value();
        _queue.pop_front();
    }
}

void SettingsStore::_write() {
    try {
        std::string content;
        bool keepAside = false;
        {
            std::lock_guard lock(_mutex);
            // Encodes without indentation. Invalid UTF-8 in a string becomes the replacement
            // character, where the default handler would throw and the write would be lost.
            content = _map->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            keepAside = _keepAsideBeforeWrite;
        }
        const auto fsPath = toFsPath(_path);
        if (fsPath.has_parent_path()) std::filesystem::create_directories(fsPath.parent_path());
        if (keepAside) {
            std::error_code ec;
            // The copy has to precede the replacement below, while the old bytes are still under
            // the original name. An earlier ".bak" is overwritten.
            std::filesystem::copy_file(fsPath, toFsPath(_path + ".bak"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) {
                AppLogger::warn("settings backup failed: " + ec.message(), kTag);
            }
            std::lock_guard lock(_mutex);
            _keepAsideBeforeWrite = false;
        }
        if (auto error = platform::replaceFileAtomically(_path, content)) {
            throw std::runtime_error(*error);
        }
    } catch (const std::exception& e) {
        AppLogger::warn(std::string("settings persist failed: ") + e.what(), kTag);
    }
}

}  // namespace kelvane
