#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <string>

#include "platform/recycle_bin/shell_recycle.h"

namespace kelvane::platform {

// Recycles `item` through `operation`, refusing in PreDeleteItem any
// deletion the shell would not send to the bin. E_NOTIMPL from the operation
// (Wine 8 has only a stub) is returned as `unimplemented`, so the caller can
// use the older call instead.
struct FileOperationAttempt {
    bool unimplemented = false;
    ShellDeleteReport report;
};
FileOperationAttempt recycleThroughFileOperation(IFileOperation& operation, IShellItem& item);

}  // namespace kelvane::platform
