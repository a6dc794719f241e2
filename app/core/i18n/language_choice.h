#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// The language the program speaks, "zh" or "en", from the choice stored in
// the settings ("zh", "en", or "system" and anything unknown for the
// system's) and the system's interface language as the OS names it
// ("en-US", "zh_CN.UTF-8", "C.UTF-8"). English for an English system and for
// the C and POSIX locales, which name no language and are what a bare
// server or a container runs under; Chinese for any other.
std::string chosenLanguage(std::string_view stored, std::string_view systemLanguage);

}  // namespace kelvane
