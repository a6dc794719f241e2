#pragma once

#include <string>

namespace kelvane {

// What a residue item stands for. The order is the order of tabs, lists and
// cleaning.
enum class ResidueKind { fileDir, registryKey, deadShortcut };

// "fileDir", "registryKey", "deadShortcut".
std::string toString(ResidueKind kind);

}  // namespace kelvane
