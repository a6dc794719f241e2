#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/hashing/file_hasher.h"

namespace kelvane::platform {

// Fills `result` with the sample of the file at `path` (see FileSample): its
// facts first, then, unless `known` says yes to them, its first and last
// kSampleEdge bytes. On a failure `result.error` holds the system's message
// of the moment, taken while the file is still open.
//
// File: `static std::optional<File> openToSample(const std::string&)`,
//       `std::optional<FileFacts> facts()`,
//       `bool readAt(std::int64_t offset, std::size_t count, std::string& out)`
//       (appends; fewer bytes only at the end of the file),
//       `static std::string lastError()` (why the last of these failed).
template <typename File>
void sampleFile(const std::string& path, const KnownFacts& known, FileSample& result) {
    std::optional<File> file = File::openToSample(path);
    std::optional<FileFacts> facts;
    if (!file || !(facts = file->facts())) {
        result.error = File::lastError();
        return;
    }
    result.facts = *facts;
    if (known && known(*facts)) return;
    std::string bytes;
    constexpr std::size_t kEdge = FileHasher::kSampleEdge;
    const auto edge = static_cast<std::int64_t>(kEdge);
    bool ok = facts->size <= 2 * edge ? file->readAt(0, 2 * kEdge, bytes)
                                      : file->readAt(0, kEdge, bytes) && file->readAt(facts->size - edge, kEdge, bytes);
    if (!ok) {
        result.error = File::lastError();
        return;
    }
    result.bytes = std::move(bytes);
}

}  // namespace kelvane::platform
