#pragma once

#include <optional>
#include <string>

#include "data/platform/environment.h"

namespace kelvane::test {

// Sets (or with nullopt removes) a variable of this process for the scope's
// lifetime and restores its previous state afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value)
        : _name(std::move(name)), _previous(platform::getEnv(_name)) {
        platform::setEnv(_name, value);
    }
    ~ScopedEnv() { platform::setEnv(_name, _previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

}  // namespace kelvane::test
