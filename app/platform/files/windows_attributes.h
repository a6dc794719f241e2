#pragma once

#include <cstdint>

#include "platform/files/file_system.h"

namespace kelvane::platform {

// How a listing entry with these Windows file attributes and reparse tag
// (0 when the system did not say) is treated. Only name surrogates, the
// symbolic links and junctions, lead somewhere else and are links. Other
// reparse points (cloud placeholders, deduplicated and compressed files)
// are the files and folders they stand for. A reparse point whose tag is
// unknown is taken for a link: entering one by mistake could reach anything.
EntryType windowsEntryType(std::uint32_t attributes, std::uint32_t reparseTag);

// The content of a file with these attributes is not on this disk: reading
// it would download or recall it.
bool windowsContentOffline(std::uint32_t attributes);

// A FILETIME's 100 ns ticks since 1601 as ns since 1970; a stamp before 1677
// or after 2262 (a zeroed or damaged one) as the smallest or largest value.
std::int64_t windowsTimeToUnixNs(std::int64_t ticks);

}  // namespace kelvane::platform
