/*
 * Tells a first meeting by one insert under the shard's lock, so two threads cannot both be first.
 */
#include "data/scanners/seen_files.h"

namespace kelvane {

bool SeenFiles::firstMeeting(std::uint32_t links, const FileIdentity& identity) {
    if (links == 1 || !identity.known()) return true;
    Shard& shard = _shards[Hash{}(identity) % _shards.size()];
    std::lock_guard lock(shard.mutex);
    return shard.seen.insert(identity).second;
}

}  // namespace kelvane
