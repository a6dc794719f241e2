/*
 * Supplies the in-memory registry, empty unless KELVANE_REGISTRY_FILE names a file to load.
 */
#include <iostream>

#include "data/platform/environment.h"
#include "data/platform/in_memory_registry.h"
#include "data/platform/registry.h"

namespace kelvane::platform {

std::shared_ptr<Registry> makeSystemRegistry() {
    auto file = getEnv("KELVANE_REGISTRY_FILE");
    if (!file || file->empty()) return std::make_shared<InMemoryRegistry>();
    std::string errors;
    auto registry = InMemoryRegistry::openFile(*file, &errors);
    // Load errors are only printed; the registry from openFile() is returned either way.
    if (!errors.empty()) std::cerr << errors << std::flush;
    return registry;
}

}  // namespace kelvane::platform
