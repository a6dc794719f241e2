/*
 * Tells whether a path is on the keep-list of the user or the machine policy, and which entry
 * holds it. Entries are compiled once into folded forms, and a query normalizes its path and tries
 * those forms in order. One shared list is loaded on first use and swapped whole under a mutex, so
 * a caller keeps using the list it was handed. When the policy has a problem, holds and
 * holdsNormalForm hold every path, while leavesOut goes by the entries alone and notes what it
 * left out until takeHeldBack empties the notes.
 */
#include "data/policy/keep_list.h"

#include <algorithm>

#include "core/utils/logger.h"
#include "data/policy/safety_guard.h"
#include "data/services/settings_store.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

std::mutex installedMutex;
std::shared_ptr<const KeepList> installed;

// The character after `outer` must be a separator, so "d:\docs2" is not inside "d:\docs"; a root
// such as "d:\" already ends in one. An empty `outer` holds nothing.
bool sameOrInside(std::string_view inner, std::string_view outer) {
    if (outer.empty() || !inner.starts_with(outer)) return false;
    return inner.size() == outer.size() || outer.ends_with('\\') || inner[outer.size()] == '\\';
}

bool isPattern(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// * any run of characters, ? one byte; on folded text.
bool globMatches(std::string_view pattern, std::string_view text) {
    // On a mismatch the last * takes one more character and matching resumes behind it. "*.kdbx"
    // on "a.b.kdbx" first tries the dot after "a", fails at "b", then moves on to the second dot
    // and matches to the end.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

KeepList::KeepList(const std::vector<std::string>& userEntries, MachinePolicy policy, platform::FileSystem& fs)
    : _policy(std::move(policy)) {
    // The first matching entry is the one reported, so a path held by both the user and the policy
    // is put down to the user. The loops read _policy because `policy` has been moved from.
    for (const std::string& text : userEntries) _add({text, false}, fs);
    for (const std::string& text : _policy.keep) _add({text, true}, fs);
    for (const std::string& text : _policy.protectedFolders) _add({text, true}, fs);
}

void KeepList::_add(const Entry& entry, platform::FileSystem& fs) {
    const std::string text(entry.text);
    if (text.find_first_not_of(" \t") == std::string::npos) return;
    _entries.push_back(entry);
    const std::size_t index = _entries.size() - 1;
    if (isPattern(text)) {
        // * also runs across separators, so "d:\work\*.bak" holds "d:\work\old\a.bak" too.
        const bool wholePath = text.find_first_of("\\/") != std::string::npos;
        _compiled.push_back(
            {wholePath ? SafetyGuard::normalize(text) : platform::foldCase(text), true, wholePath, index});
        return;
    }
    const std::string written = SafetyGuard::normalize(text);
    _compiled.push_back({written, false, false, index});
    const platform::ResolvedPath resolved = fs.resolve(text);
    if (resolved.path) {
        std::string real = SafetyGuard::normalize(*resolved.path);
        // Both forms share one index, so a match through a link still reports the entry as it was
        // written.
        if (real != written) _compiled.push_back({std::move(real), false, false, index});
    }
}

std::shared_ptr<const KeepList> KeepList::current() {
    std::lock_guard lock(installedMutex);
    // Loaded under the lock, so two first callers cannot both load; load must therefore not call
    // current, as the mutex is not recursive.
    if (!installed) installed = load();
    return installed;
}

std::shared_ptr<const KeepList> KeepList::install(std::shared_ptr<const KeepList> list) {
    std::lock_guard lock(installedMutex);
    // Installing null makes the next current load the list afresh.
    std::swap(installed, list);
    return list;
}

std::shared_ptr<const KeepList> KeepList::load() {
    std::vector<std::string> user =
        SettingsStore::instance().getStringList(kSettingsKey).value_or(std::vector<std::string>{});
    return std::make_shared<const KeepList>(user, MachinePolicy::load());
}

std::optional<KeepList::Hold> KeepList::holds(std::string_view path) const {
    if (_compiled.empty() && !_policy.problem) return std::nullopt;
    return holdsNormalForm(SafetyGuard::normalize(path));
}

std::optional<KeepList::Hold> KeepList::holdsNormalForm(const std::string& normal) const {
    if (_policy.problem) return Hold{*_policy.problem, true};
    return _matchEntries(normal);
}

std::optional<KeepList::Hold> KeepList::_matchEntries(const std::string& normal) const {
    for (const Compiled& c : _compiled) {
        bool held = false;
        if (!c.pattern) {
            held = sameOrInside(normal, c.form) || sameOrInside(c.form, normal);
        } else {
            // The path itself and every folder above it, whole or by its last name.
            std::size_t end = normal.size();
            // For "d:\a\b.kdbx" the names tried are "b.kdbx", "a" and "d:"; a cut of npos ends the
            // loop.
            while (!held && end != 0 && end != std::string::npos) {
                const std::string_view upTo = std::string_view(normal).substr(0, end);
                const std::size_t cut = upTo.rfind('\\');
                const std::string_view name = cut == std::string_view::npos ? upTo : upTo.substr(cut + 1);
                held = globMatches(c.form, c.wholePath ? upTo : name);
                end = cut;
            }
        }
        if (held) return Hold{_entries[c.entry].text, _entries[c.entry].fromPolicy};
    }
    return std::nullopt;
}

bool KeepList::leavesOut(const std::string& path) const {
    if (_compiled.empty()) return false;
    // Asks the entries directly, since going through holds would leave out everything a scan finds
    // when the policy has a problem.
    std::optional<Hold> hold = _matchEntries(SafetyGuard::normalize(path));
    if (!hold) return false;
    std::lock_guard lock(_mutex);
    if (_heldBack.noted.size() < kMaxNoted) {
        _heldBack.noted.push_back({path, std::move(*hold)});
    } else {
        ++_heldBack.more;
    }
    return true;
}

KeepList::HeldBackList KeepList::takeHeldBack() const {
    std::lock_guard lock(_mutex);
    return std::exchange(_heldBack, {});
}

}  // namespace kelvane
