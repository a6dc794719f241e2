/*
 * Supplies the in-memory backend as a name and a factory that builds a new registry on each call.
 */
#include "support/registry_contract.h"

#include "platform/registry/in_memory_registry.h"

namespace kelvane::test {

RegistryBackend inMemoryRegistryBackend() {
    return {"InMemory", [] { return std::make_shared<platform::InMemoryRegistry>(); }};
}

}  // namespace kelvane::test
