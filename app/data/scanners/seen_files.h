#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "domain/entities/file_identity.h"

namespace kelvane {

// The files with several names (hard links) a walk has already counted, so
// each is counted once, at the first name met: without it a file and its
// link add up to twice its size, and the map's total can pass the space the
// files use. Safe from several walking threads at once.
class SeenFiles {
public:
    // True the first time the file is met. A file the listing says has one
    // name, or whose identity it does not give, always is.
    bool firstMeeting(std::uint32_t links, const FileIdentity& identity);

private:
    struct Hash {
        std::size_t operator()(const FileIdentity& id) const {
            return static_cast<std::size_t>(id.idLow * 0x9E3779B97F4A7C15ULL ^ id.idHigh ^ (id.volume << 1));
        }
    };
    // Sharded by identity so threads meeting different files rarely wait.
    struct Shard {
        std::mutex mutex;
        std::unordered_set<FileIdentity, Hash> seen;
    };
    std::array<Shard, 16> _shards;
};

}  // namespace kelvane
