#pragma once

#include <string_view>

namespace kelvane {

// What became of one item a removal was asked to take away. Only `removed`
// touched anything; every other outcome left the item where it was. Words
// for these are chosen where they are shown, in the reader's language.
enum class RemovalOutcome {
    removed,
    protectedPath,    // where it really lies is a place nothing may be removed from
    ownData,          // it holds this program's own data or backups
    replaced,         // another object stands at the path now
    gone,             // nothing stands at the path any more
    changed,          // the same object, but not as it was when scanned or planned
    lastCopy,         // no other copy of its content would remain
    inUse,            // another program holds it open
    couldNotRecycle,  // the Recycle Bin would not take it
    osError,          // the system refused; its message is the failure's detail
    stopped,          // not tried: the removal was stopped first
    protectedKey,     // a registry key nothing may remove
    noBackup,         // no folder could be made for the .reg backups
    backupFailed,     // the .reg export did not land on disk, so the key stays
    keyDeleteFailed,
    valueDeleteFailed,
    notShortcut,      // a startup entry whose file is no longer a shortcut
    emptyShortcut,    // a startup entry that names no file
    binNotEmptied,    // the shell would not empty the Recycle Bin
    unknownEntry,     // a plan entry no module would offer; the detail says which part
    keepList,         // it is on the user's keep-list, or holds something that is
    heldByPolicy,     // the machine policy keeps it, or could not be read
    notDisableable,   // a RunOnce item: Windows keeps no enabled state for it
    stateNotWritten,  // the enabled state could not be recorded
    unexpected,       // the removal threw; the detail is what it said
};

// A stable lower-case name, for logs and JSON ("protected-path").
std::string_view removalOutcomeId(RemovalOutcome outcome);

}  // namespace kelvane
