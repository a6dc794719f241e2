#pragma once

#include <string>

namespace kelvane {

// How safe removing a residue item looks; only `high` is pre-selected.
enum class ResidueConfidence { high, medium, low };

// "high", "medium", "low".
std::string toString(ResidueConfidence confidence);

}  // namespace kelvane
