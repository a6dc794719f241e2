#pragma once

#include "data/services/removal_service.h"

namespace kelvane {

// The Recycle Bin move the file pages hand to the removal service; tests put
// one in that records or refuses instead of touching the real bin.
using RecycleMove = RemovalService::RecycleMove;

}  // namespace kelvane
