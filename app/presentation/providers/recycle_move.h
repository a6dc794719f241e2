#pragma once

#include <functional>
#include <string>

#include "data/services/scanned_recycle.h"
#include "domain/entities/file_identity.h"

namespace kelvane {

// Moves one vetted path to the Recycle Bin unless it no longer leads to
// `identity` (when known) or now lies somewhere protected.
using RecycleMove = std::function<RecycleOutcome(const std::string& path, const FileIdentity& identity)>;

}  // namespace kelvane
