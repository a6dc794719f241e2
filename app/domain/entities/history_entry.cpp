/*
 * Turns the history's enums into stable texts and back. The switches here and removalOutcomeId
 * hold the only id tables; the reverse functions pass them to fromId, which tries members in order
 * until a text matches. A renamed text therefore changes writing and reading together, and entries
 * stored under the old text no longer match.
 */
#include "domain/entities/history_entry.h"

namespace kelvane {
namespace {

// The id of every member from the first to `last`, looked up by its text.
template <class Enum, class IdOf>
std::optional<Enum> fromId(std::string_view id, Enum last, IdOf idOf) {
    // Needs enumerators that count up from 0 without gaps, and `last` must be the final one: a
    // member added behind it could be written but not read back. For "registry-key", 0 gives
    // "file", 1 gives "folder", and 2 matches, so registryKey is returned.
    for (int i = 0; i <= static_cast<int>(last); ++i) {
        if (idOf(static_cast<Enum>(i)) == id) return static_cast<Enum>(i);
    }
    // Matching is exact and case-sensitive, so "File" or an empty text ends here.
    return std::nullopt;
}

}  // namespace

std::string_view historyKindId(HistoryKind kind) {
    switch (kind) {
        case HistoryKind::file: return "file";
        case HistoryKind::folder: return "folder";
        case HistoryKind::registryKey: return "registry-key";
        case HistoryKind::registryValue: return "registry-value";
    }
    return "file";
}

std::string_view historyMethodId(HistoryMethod method) {
    switch (method) {
        case HistoryMethod::recycleBin: return "recycle-bin";
        case HistoryMethod::permanent: return "permanent";
        case HistoryMethod::registryExport: return "registry-export";
        case HistoryMethod::valueDelete: return "value-delete";
    }
    return "permanent";
}

// A permanent deletion counts as failed, since the item stays away; so does unknownItem. A new
// outcome counts as failed until it is excluded here.
bool restoreFailed(RestoreOutcome outcome) {
    return outcome != RestoreOutcome::restored && outcome != RestoreOutcome::alreadyRestored &&
           outcome != RestoreOutcome::notRemoved && outcome != RestoreOutcome::notTried;
}

std::string_view restoreOutcomeId(RestoreOutcome outcome) {
    switch (outcome) {
        case RestoreOutcome::restored: return "restored";
        case RestoreOutcome::permanent: return "permanent";
        case RestoreOutcome::notRemoved: return "not-removed";
        case RestoreOutcome::alreadyRestored: return "already-restored";
        case RestoreOutcome::keyExists: return "key-exists";
        case RestoreOutcome::valueExists: return "value-exists";
        case RestoreOutcome::notInBin: return "not-in-bin";
        case RestoreOutcome::pathTaken: return "path-taken";
        case RestoreOutcome::backupMissing: return "backup-missing";
        case RestoreOutcome::backupElsewhere: return "backup-elsewhere";
        case RestoreOutcome::protectedPath: return "protected-path";
        case RestoreOutcome::pathRedirected: return "path-redirected";
        case RestoreOutcome::failed: return "failed";
        case RestoreOutcome::unknownItem: return "unknown-item";
        case RestoreOutcome::notTried: return "not-tried";
    }
    // Reached only by a value outside the enum; it reads back as `failed`, which restoreFailed
    // also counts as a failure.
    return "failed";
}

std::optional<HistoryKind> historyKindFromId(std::string_view id) {
    return fromId(id, HistoryKind::registryValue, historyKindId);
}
std::optional<HistoryMethod> historyMethodFromId(std::string_view id) {
    return fromId(id, HistoryMethod::valueDelete, historyMethodId);
}
std::optional<RestoreOutcome> restoreOutcomeFromId(std::string_view id) {
    return fromId(id, RestoreOutcome::notTried, restoreOutcomeId);
}
std::optional<RemovalOutcome> removalOutcomeFromId(std::string_view id) {
    return fromId(id, RemovalOutcome::unexpected, removalOutcomeId);
}

}  // namespace kelvane
