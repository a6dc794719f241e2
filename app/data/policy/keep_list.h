#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/policy/machine_policy.h"
#include "domain/entities/removal_outcome.h"
#include "platform/files/file_system.h"

namespace kelvane {

// What Kelvane never removes, whichever module or plan names it: the user's
// keep-list (settings "keep_list") and the machine policy's keep entries and
// protected folders. An entry is a folder or file ("D:\Projects\") or a
// name pattern with * and ? ("*.kdbx"); a pattern without a separator is
// matched against every name on the path, one with a separator against the
// path and each folder above it. Paths compare as the safety guard compares
// them (its normal form: any case, every Win32 spelling), entries also where
// they really lead. A path entry holds the path itself, everything inside
// it, and every folder that holds it (removing that folder would take it).
// A policy that could not be read holds everything back from removal (the
// scans still show what they find).
class KeepList {
public:
    struct Entry {
        std::string text;
        bool fromPolicy = false;
    };
    // Which entry held a path back.
    struct Hold {
        std::string entry;  // as written, or the policy's problem
        bool fromPolicy = false;
        RemovalOutcome outcome() const { return fromPolicy ? RemovalOutcome::heldByPolicy : RemovalOutcome::keepList; }
    };
    struct HeldBack {
        std::string path;
        Hold hold;
    };

    KeepList() = default;
    KeepList(const std::vector<std::string>& userEntries, MachinePolicy policy,
             platform::FileSystem& fs = platform::realFileSystem());

    // The list every scanner and removal asks: settings and policy as last
    // loaded, on first use from the settings store and the policy file.
    static std::shared_ptr<const KeepList> current();
    // Installs `list` (tests, and the window after the user edits the
    // list); returns the one it replaces.
    static std::shared_ptr<const KeepList> install(std::shared_ptr<const KeepList> list);
    // Reads the settings store's "keep_list" and the machine policy again.
    static std::shared_ptr<const KeepList> load();

    static constexpr const char* kSettingsKey = "keep_list";

    const MachinePolicy& policy() const { return _policy; }
    const std::vector<Entry>& entries() const { return _entries; }

    std::optional<Hold> holds(std::string_view path) const;
    // The same for a path already in the guard's normal form.
    std::optional<Hold> holdsNormalForm(const std::string& normal) const;

    // For scanners: true when `path` is held, which is then noted as held
    // back for the console's report (the first kMaxNoted since the last
    // take, the rest only counted: a kept folder of a million files, or a
    // window that never asks, must not grow without end).
    bool leavesOut(const std::string& path) const;
    static constexpr std::size_t kMaxNoted = 1000;
    struct HeldBackList {
        std::vector<HeldBack> noted;  // in the order met
        std::size_t more = 0;         // held back beyond those
    };
    // What scans left out since the last call.
    HeldBackList takeHeldBack() const;

private:
    struct Compiled {
        std::string form;  // normal form, or the folded pattern
        bool pattern = false;
        bool wholePath = false;  // a pattern with a separator
        std::size_t entry = 0;   // index into _entries
    };
    void _add(const Entry& entry, platform::FileSystem& fs);
    std::optional<Hold> _matchEntries(const std::string& normal) const;

    std::vector<Entry> _entries;
    std::vector<Compiled> _compiled;
    MachinePolicy _policy;
    mutable std::mutex _mutex;
    mutable HeldBackList _heldBack;
};

}  // namespace kelvane
