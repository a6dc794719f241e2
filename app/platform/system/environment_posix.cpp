#include "platform/system/environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kelvane::platform {

std::optional<std::string> getEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

void setEnv(std::string_view name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(std::string(name).c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(std::string(name).c_str());
    }
}

std::optional<std::string> executablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return p.string();
}

std::string tempDirectory() {
    if (auto t = getEnv("TMPDIR"); t && !t->empty()) {
        std::string dir = *t;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    return "/tmp";
}

}  // namespace kelvane::platform
