#pragma once

#include <cstdint>
#include <string>

namespace kelvane::platform {

enum class RegularFileStatus { read, missing, notRegular, tooLarge, failed };

struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::failed;
    std::string content;  // the whole file, when `read`
    std::string error;    // the OS message, when `failed`
};

// Reads the whole file at `path`, but only when a regular file no larger
// than `maxBytes` stands there. Anything else (a folder, a pipe, a device) is
// `notRegular` and is never read: opening a pipe to read waits for a writer,
// and a device may never end. The type is asked of the object opened, so
// nothing swapped in after a first look is read either. Declared per OS
// because only the OS can open a pipe without waiting on it.
RegularFileRead readRegularFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace kelvane::platform
