#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::platform {

// A file only ever added to at its end, for records that must survive a
// crash of the writer: each append() is one write at the end of the file as
// it is then (O_APPEND, FILE_APPEND_DATA), so a second process appending at
// the same time never writes over it, and a crash loses at most the record
// being written. Declared per OS because only the OS call makes the append
// one step. Move-only; the file closes when it goes.
class AppendFile {
public:
    // Opens, creating the file when missing. Null and the OS's reason in
    // `error` when it cannot.
    static std::unique_ptr<AppendFile> open(const std::string& path, std::string* error);

    virtual ~AppendFile() = default;
    // Whether the file is empty or ends in `c`: tells whether the last record
    // was written whole.
    virtual bool endsWith(char c) = 0;
    // Nullopt when every byte was written, otherwise the OS's reason.
    virtual std::optional<std::string> append(std::string_view bytes) = 0;
    // Asks the OS to put what was appended on the disk itself.
    virtual void sync() = 0;
};

}  // namespace kelvane::platform
