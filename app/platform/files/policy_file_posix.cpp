/*
 * Judges a file by its owner and mode bits, and takes the policy path from the environment.
 */
#include "platform/files/policy_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kelvane::platform {

std::optional<std::string> whyNotAdminOnly(const std::string& path) {
    struct stat info {};
    // stat follows links, so the owner and mode tested below are those of the target.
    if (::stat(path.c_str(), &info) != 0) return std::string("cannot be examined: ") + std::strerror(errno);
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return std::string("owned by another user");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::string("writable by its group or by others");
    return std::nullopt;
}

std::optional<std::string> machinePolicyFile() {
    const char* path = std::getenv("KELVANE_POLICY_FILE");
    // A variable set to nothing counts as unset.
    if (!path || !*path) return std::nullopt;
    return std::string(path);
}

}  // namespace kelvane::platform
