#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/utils/path_text.h"

namespace kelvane::test {

// Full path of a checked-in file below tests/data.
inline std::string testDataPath(std::string_view relative) {
    return std::string(KELVANE_TEST_DATA_DIR) + "/" + std::string(relative);
}

// Every byte of a file; "" when it cannot be read.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(toFsPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kelvane::test
