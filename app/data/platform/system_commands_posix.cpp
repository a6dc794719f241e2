/*
 * Returns the program and its argument separately, without running anything.
 */
#include "data/platform/system_commands.h"

namespace kelvane::platform {

SystemCommand dnsFlushCommand() {
    return {"resolvectl", {"flush-caches"}};
}

}  // namespace kelvane::platform
