/*
 * Keeps removals and restores as JSON lines in an append-only file and turns those lines back into
 * records. A HistoryRun begins a run, stamps its entries with the run's id and a sequence number,
 * and ends the run in its destructor. The first of overlapping runs trims the file, and the last
 * to end syncs and closes it. One mutex guards the open file and the count of runs; reading goes
 * to the path without it. A second mutex guards only the pointer to the installed history.
 */
#include "data/services/removal_history.h"

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/utils/local_time.h"
#include "core/utils/logger.h"
#include "platform/files/atomic_file.h"
#include "platform/files/regular_file.h"

namespace kelvane {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTag = "History";
// Far above what 100,000 lines take; a file beyond it is not ours to parse.
constexpr std::uint64_t kMaxFileBytes = 1ULL << 30;

// Function-local statics are built on first use, so installing and asking work in any order, even
// while other files' statics are still being initialised.
std::mutex& installedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<RemovalHistory>& installedHistory() {
    static std::shared_ptr<RemovalHistory> h;
    return h;
}

// A value's data can be any bytes, while JSON strings must be UTF-8 and encode() replaces what is
// not. Hex brings the bytes back unchanged.
std::string toHex(const std::string& bytes) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that a byte from 0x80 up gives an index of 0 to 15: 0xA3 becomes "a3". A
    // negative char would index outside the table.
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

// Reads either letter case. An odd length or a foreign character gives nullopt for the whole text,
// never a shortened value. "a3" is 10 * 16 + 3 = 163.
std::optional<std::string> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// Each line of `content` that ends in a line feed; a last line without one
// is torn, and counted in `torn`.
std::vector<std::string_view> wholeLines(std::string_view content, std::int64_t& torn) {
    // The views point into `content`, so the caller must keep that buffer alive while it uses
    // them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            ++torn;
            break;
        }
        // Empty lines are passed over and not counted: "a\n\nb" gives the line "a" and one torn
        // line.
        if (end > start) lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// When parseLine returns one of these, exactly one of `entry` and `restore` is set. read() relies
// on that: it dereferences `restore` as soon as `entry` is empty.
struct ParsedLine {
    std::optional<HistoryEntry> entry;
    std::optional<RestoreRecord> restore;
    std::int64_t timeMs = 0;
};

// nlohmann turns a float into an integer by a cast that is undefined past the
// type's range (a hand-edited "1e300"), so only a whole number is a number here.
struct NotWhole {};
// Throws for 5.0 as well as for text; parseLine catches it and gives up the line.
template <class T>
T whole(const Json& j) {
    if (!j.is_number_integer()) throw NotWhole{};
    return j.get<T>();
}
// Only an absent key yields the fallback. A key that is present with the wrong type still throws,
// so a damaged field is not mistaken for a default.
template <class T>
T wholeOr(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : whole<T>(*it);
}

std::optional<ParsedLine> parseLine(std::string_view line) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test turns it away.
    Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number_integer()) return std::nullopt;
    ParsedLine parsed;
    parsed.timeMs = j["time"].get<std::int64_t>();
    try {
        // This key alone tells the two kinds of line apart; encode() writes it for restores and
        // not for removals.
        if (j.contains("restore")) {
            RestoreRecord r;
            r.timeMs = parsed.timeMs;
            r.item = j.at("restore").get<std::string>();
            auto outcome = restoreOutcomeFromId(j.at("outcome").get<std::string>());
            if (!outcome) return std::nullopt;
            r.outcome = *outcome;
            r.detail = j.value("detail", "");
            parsed.restore = std::move(r);
            return parsed;
        }
        HistoryEntry e;
        e.timeMs = parsed.timeMs;
        e.run = j.at("run").get<std::string>();
        e.seq = whole<std::int64_t>(j.at("seq"));
        e.module = j.at("module").get<std::string>();
        auto kind = historyKindFromId(j.at("kind").get<std::string>());
        auto method = historyMethodFromId(j.at("method").get<std::string>());
        auto outcome = removalOutcomeFromId(j.at("outcome").get<std::string>());
        // An id this program does not know makes the whole line unreadable, rather than an entry
        // with a guessed kind, method or outcome.
        if (!kind || !method || !outcome) return std::nullopt;
        e.kind = *kind;
        e.method = *method;
        e.outcome = *outcome;
        e.path = j.at("path").get<std::string>();
        e.size = wholeOr(j, "size", std::int64_t{0});
        // encode() leaves the identity out when it is unknown, so without the key the entry keeps
        // its default identity.
        if (j.contains("identity")) {
            const Json& id = j["identity"];
            e.identity = {whole<std::uint64_t>(id.at("volume")), wholeOr(id, "high", std::uint64_t{0}),
                          whole<std::uint64_t>(id.at("low"))};
        }
        e.detail = j.value("detail", "");
        if (j.contains("backup")) e.backup = j["backup"].get<std::string>();
        if (j.contains("value")) {
            const Json& v = j["value"];
            auto data = fromHex(v.at("data").get<std::string>());
            // Bad hex drops the whole line: an entry with half its data could later be restored as
            // if it were complete.
            if (!data) return std::nullopt;
            e.value = RemovedValue{v.at("name").get<std::string>(), whole<std::uint32_t>(v.at("type")), *data,
                                   v.value("view", "v64") == "v32"};
        }
        parsed.entry = std::move(e);
        return parsed;
    } catch (const Json::exception&) {
        return std::nullopt;  // a line of the right shape with a wrong field: unreadable, like a torn one
    } catch (const NotWhole&) {
        return std::nullopt;
    }
}

std::string newRunId(std::int64_t nowMs) {
    const LocalDateTime t = toLocalDateTime(nowMs);
    // A random start, then a step per run, so runs of one process within one
    // second never share an id. No std::mt19937 here: the Windows build's
    // static Qt has its own instance of that template, compiled to assume
    // registers that another instance would not keep.
    static std::atomic<unsigned> step{0};
    const unsigned suffix = (std::random_device{}() + step++ * 0x9E37u) & 0xFFFFu;
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%04x", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, suffix);
    return text;
}

}  // namespace

// An empty clock is replaced here, so the other methods can call _now without testing it.
RemovalHistory::RemovalHistory(std::string path, Clock now)
    : _path(std::move(path)), _now(now ? std::move(now) : Clock(currentTimeMs)) {}

RemovalHistory::~RemovalHistory() = default;

// Runs already begun hold their own shared_ptr and finish in the history they started with; only
// runs created later pick up the new one.
void RemovalHistory::install(std::shared_ptr<RemovalHistory> history) {
    std::lock_guard lock(installedMutex());
    installedHistory() = std::move(history);
}

std::shared_ptr<RemovalHistory> RemovalHistory::installed() {
    std::lock_guard lock(installedMutex());
    // The copy is made under the lock, so a concurrent install() cannot destroy the history while
    // the caller still uses it.
    return installedHistory();
}

// Optional parts are left out when empty, and parseLine supplies the defaults. The ordered JSON
// type keeps the keys in the order they are assigned here.
std::string RemovalHistory::encode(const HistoryEntry& e) {
    Json j;
    j["time"] = e.timeMs;
    j["run"] = e.run;
    j["seq"] = e.seq;
    j["module"] = e.module;
    j["kind"] = historyKindId(e.kind);
    j["path"] = e.path;
    j["size"] = e.size;
    if (e.identity.known()) {
        j["identity"] = {{"volume", e.identity.volume}, {"high", e.identity.idHigh}, {"low", e.identity.idLow}};
    }
    j["method"] = historyMethodId(e.method);
    j["outcome"] = removalOutcomeId(e.outcome);
    if (!e.detail.empty()) j["detail"] = e.detail;
    if (e.backup) j["backup"] = *e.backup;
    if (e.value) {
        j["value"] = {{"name", e.value->name},
                      {"type", e.value->type},
                      {"data", toHex(e.value->data)},
                      {"view", e.value->view32 ? "v32" : "v64"}};
    }
    // Invalid UTF-8 in a path must not lose the line: it is written replaced.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RemovalHistory::encode(const RestoreRecord& r) {
    Json j;
    j["time"] = r.timeMs;
    j["restore"] = r.item;
    j["outcome"] = restoreOutcomeId(r.outcome);
    if (!r.detail.empty()) j["detail"] = r.detail;
    // An indent of -1 keeps the object on one line, and JSON escapes line feeds inside strings.
    // The one raw line feed of a record is therefore the one _appendLine adds, which is what
    // wholeLines splits on.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RemovalHistory::beginRun() {
    std::lock_guard lock(_mutex);
    // The trim runs under the lock, so an append from another thread waits until the file has been
    // replaced. A run that begins while another is open sees a count above zero and skips it.
    if (_openRuns++ == 0) _applyBounds();
    return newRunId(_now());
}

void RemovalHistory::endRun() {
    std::lock_guard lock(_mutex);
    // With two runs open, the first to end leaves the count at 1 and the file open for the other.
    // A run that appended nothing may find no file to sync, and a surplus call does not take the
    // count below zero.
    if (_openRuns > 0 && --_openRuns == 0 && _file) {
        _file->sync();
        // Closed between runs so the bounds can rename over the file.
        _file.reset();
    }
}

// Encoding is done before _appendLine takes the lock, so threads wait on each other only for the
// file itself.
bool RemovalHistory::append(const HistoryEntry& entry) { return _appendLine(encode(entry)); }
bool RemovalHistory::append(const RestoreRecord& record) { return _appendLine(encode(record)); }

bool RemovalHistory::_appendLine(const std::string& line) {
    std::lock_guard lock(_mutex);
    // The file is opened by the first line and stays open for the lines that follow in the run, so
    // a run that records nothing does not create it.
    if (!_file) {
        std::string error;
        _file = platform::AppendFile::open(_path, &error);
        if (!_file) {
            AppLogger::warn("cannot open the history " + _path + ": " + error, kTag);
            return false;
        }
        // A writer that died mid-line left it torn: the next line starts
        // afresh rather than joining it.
        if (!_file->endsWith('\n')) _file->append("\n");
    }
    if (auto error = _file->append(line + "\n")) {
        AppLogger::warn("cannot write the history " + _path + ": " + *error, kTag);
        return false;
    }
    if (_openRuns == 0) {
        // Outside a run (a restore of one item): on the disk now, then closed.
        _file->sync();
        _file.reset();
    }
    return true;
}

HistoryLog RemovalHistory::read() const {
    HistoryLog log;
    platform::RegularFileRead file = platform::readRegularFile(_path, kMaxFileBytes);
    // A history not yet written is an empty one, not an error.
    if (file.status == platform::RegularFileStatus::missing) return log;
    if (file.status != platform::RegularFileStatus::read) {
        log.error = file.status == platform::RegularFileStatus::failed ? file.error
                    : file.status == platform::RegularFileStatus::tooLarge
                        ? "larger than any history this program writes"
                        : "not a regular file";
        AppLogger::warn("cannot read the history " + _path + ": " + *log.error, kTag);
        return log;
    }
    // Torn and unparseable lines go into the same count, so one bad line does not cost the reader
    // the others.
    for (std::string_view line : wholeLines(file.content, log.skippedLines)) {
        auto parsed = parseLine(line);
        if (!parsed) {
            ++log.skippedLines;
        } else if (parsed->entry) {
            log.entries.push_back(std::move(*parsed->entry));
        } else {
            log.restores.push_back(std::move(*parsed->restore));
        }
    }
    if (log.skippedLines > 0) {
        AppLogger::warn("history " + _path + ": skipped " + std::to_string(log.skippedLines) + " torn line(s)", kTag);
    }
    return log;
}

// Called with _mutex held. It reads the file once, and rewrites it only when the number of lines
// or the age of the first one calls for it.
void RemovalHistory::_applyBounds() {
    platform::RegularFileRead file = platform::readRegularFile(_path, kMaxFileBytes);
    // A file that is missing, too large or unreadable is left as it is, and the run goes on.
    if (file.status != platform::RegularFileStatus::read) return;
    const std::string_view content = file.content;
    // 180 days are 15,552,000,000 ms; a line exactly that old is still kept.
    const std::int64_t cutoff = _now() - kMaxAgeMs;
    std::int64_t torn = 0;
    std::vector<std::string_view> lines = wholeLines(content, torn);
    // Lines are written in time order, so the first says whether any is too
    // old: most runs need no more than this look.
    const bool tooMany = static_cast<std::int64_t>(lines.size()) > kMaxLines;
    const bool tooOld = !lines.empty() && [&] {
        auto first = parseLine(lines.front());
        // A first line that cannot be parsed has no time to judge by. It counts as too old, which
        // forces the full pass that drops it.
        return !first || first->timeMs < cutoff;
    }();
    if (!tooMany && !tooOld) return;

    std::vector<std::string_view> kept;
    for (std::string_view line : lines) {
        auto parsed = parseLine(line);
        // Unreadable lines go along with the old ones. Lines that stay are copied byte for byte,
        // not encoded again.
        if (parsed && parsed->timeMs >= cutoff) kept.push_back(line);
    }
    // Age is applied first, then the count, taking lines from the front where the oldest stand: of
    // 100,250 kept lines the first 250 go.
    if (static_cast<std::int64_t>(kept.size()) > kMaxLines) kept.erase(kept.begin(), kept.end() - kMaxLines);
    std::string rest;
    for (std::string_view line : kept) {
        rest += line;
        rest += '\n';
    }
    if (auto error = platform::replaceFileAtomically(_path, rest)) {
        // Kept whole: the next run tries again.
        AppLogger::warn("cannot trim the history " + _path + ": " + *error, kTag);
        return;
    }
    AppLogger::info(
        "history trimmed from " + std::to_string(lines.size()) + " to " + std::to_string(kept.size()) + " lines", kTag);
}

HistoryRun::HistoryRun(std::string module, std::shared_ptr<RemovalHistory> history)
    : _history(std::move(history)), _module(std::move(module)) {
    // Without a history the id stays empty and no run is counted.
    if (_history) _id = _history->beginRun();
}

// Ends the run on an exception too. The class cannot be copied, so each beginRun is matched by one
// endRun.
HistoryRun::~HistoryRun() {
    if (_history) _history->endRun();
}

void HistoryRun::record(HistoryEntry entry) const {
    if (!_history) return;
    // These four fields are overwritten whatever the caller put in them. The counter is atomic, so
    // records from several threads get distinct numbers, starting at 1.
    entry.timeMs = _history->now();
    entry.run = _id;
    entry.seq = ++_seq;
    entry.module = _module;
    // The result is not passed on: append has already logged a failure, and the removal it
    // describes has happened or failed regardless.
    _history->append(entry);
}

}  // namespace kelvane
