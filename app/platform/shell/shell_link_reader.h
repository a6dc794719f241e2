#pragma once

#include <optional>
#include <string_view>

#include "platform/shell/shortcut_resolver.h"

namespace kelvane::platform {

// Reads the binary shell-link format (.lnk, as documented in MS-SHLLINK):
// the header, the target ID list (skipped), LinkInfo's local base path plus
// common path suffix, the arguments and working directory of StringData, and
// the environment-variables block, whose unexpanded target wins when present.
// Every length and offset is checked against the bytes at hand, so damaged
// or hostile input gives null and is never read past its end.
class ShellLinkReader {
public:
    static std::optional<ShortcutInfo> parse(std::string_view bytes);
};

}  // namespace kelvane::platform
