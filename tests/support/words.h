#pragma once

#include <string>
#include <vector>

#include "core/i18n/app_localizations.h"

namespace kelvane::test {

// What a message says in Chinese, the language the design writes the
// scanners' texts in.
inline std::string zh(const Message& message) { return AppLocalizations("zh").t(message); }

inline std::vector<std::string> zh(const std::vector<Message>& messages) {
    std::vector<std::string> words;
    for (const Message& message : messages) words.push_back(zh(message));
    return words;
}

}  // namespace kelvane::test
