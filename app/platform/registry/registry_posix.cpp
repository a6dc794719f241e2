/*
 * Builds the registry from the file named in the environment, or an empty one when the variable is
 * unset or empty.
 */
#include <iostream>

#include "platform/system/environment.h"
#include "platform/registry/in_memory_registry.h"
#include "platform/registry/registry.h"

namespace kelvane::platform {

std::shared_ptr<Registry> makeSystemRegistry() {
    auto file = getEnv("KELVANE_REGISTRY_FILE");
    if (!file || file->empty()) return std::make_shared<InMemoryRegistry>();
    std::string errors;
    auto registry = InMemoryRegistry::openFile(*file, &errors);
    // Load errors are only printed; the registry openFile returned is still used.
    if (!errors.empty()) std::cerr << errors << std::flush;
    return registry;
}

}  // namespace kelvane::platform
