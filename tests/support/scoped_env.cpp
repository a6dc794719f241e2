#include "support/scoped_env.h"

#include "platform/system/environment.h"

namespace kelvane::test {

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<std::string, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) set(name, value);
}

ScopedEnv::~ScopedEnv() {
    // Newest first, so a variable set twice ends at its original value.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) platform::setEnv(it->first, it->second);
}

void ScopedEnv::set(const std::string& name, const std::optional<std::string>& value) {
    _saved.emplace_back(name, platform::getEnv(name));
    platform::setEnv(name, value);
}

}  // namespace kelvane::test
