#pragma once

#include <string>

#include "core/utils/path_text.h"

namespace kelvane::test {

// Tests write paths with '/'; the code under test sees the platform's form.
inline std::string nativePath(std::string path) {
    for (char& c : path) {
        if (c == '/') c = kPathSeparator;
    }
    return path;
}

}  // namespace kelvane::test
