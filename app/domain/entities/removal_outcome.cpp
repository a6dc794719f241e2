/*
 * Gives each removal outcome its stable text. removalOutcomeFromId searches these same texts in
 * enum order, so they must stay distinct: with a duplicate, the earlier member would be returned
 * for both. `unexpected` must also remain the last enumerator, as that search stops there.
 */
#include "domain/entities/removal_outcome.h"

namespace kelvane {

std::string_view removalOutcomeId(RemovalOutcome outcome) {
    // Without a default case, a compiler that checks enum switches can warn when a new outcome has
    // no text.
    switch (outcome) {
        case RemovalOutcome::removed: return "removed";
        case RemovalOutcome::protectedPath: return "protected-path";
        case RemovalOutcome::ownData: return "own-data";
        case RemovalOutcome::replaced: return "replaced";
        case RemovalOutcome::gone: return "gone";
        case RemovalOutcome::changed: return "changed";
        case RemovalOutcome::lastCopy: return "last-copy";
        case RemovalOutcome::inUse: return "in-use";
        case RemovalOutcome::couldNotRecycle: return "could-not-recycle";
        case RemovalOutcome::osError: return "os-error";
        case RemovalOutcome::stopped: return "stopped";
        case RemovalOutcome::protectedKey: return "protected-key";
        case RemovalOutcome::noBackup: return "no-backup";
        case RemovalOutcome::backupFailed: return "backup-failed";
        case RemovalOutcome::keyDeleteFailed: return "key-delete-failed";
        case RemovalOutcome::valueDeleteFailed: return "value-delete-failed";
        case RemovalOutcome::notShortcut: return "not-shortcut";
        case RemovalOutcome::emptyShortcut: return "empty-shortcut";
        case RemovalOutcome::binNotEmptied: return "bin-not-emptied";
        case RemovalOutcome::unknownEntry: return "unknown-entry";
        case RemovalOutcome::keepList: return "keep-list";
        case RemovalOutcome::heldByPolicy: return "held-by-policy";
        case RemovalOutcome::notDisableable: return "not-disableable";
        case RemovalOutcome::stateNotWritten: return "state-not-written";
        case RemovalOutcome::unexpected: return "unexpected";
    }
    // Only a value outside the enum gets here; it shares the text of `unexpected` and so reads
    // back as that member.
    return "unexpected";
}

}  // namespace kelvane
