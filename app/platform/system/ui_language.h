#pragma once

#include <string>

namespace kelvane::platform {

// The user's interface language as the OS names it: "en-US", "zh-CN"
// (GetUserDefaultUILanguage) on Windows; elsewhere the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty ("en_US.UTF-8",
// "C.UTF-8"), or "" when none is.
std::string systemUiLanguage();

}  // namespace kelvane::platform
