#pragma once

#include <memory>

#include "domain/entities/residue_kind.h"
#include "domain/scanners/residue_scanner.h"

namespace kelvane {

// A fresh scanner of one kind of residue over this machine's own places.
std::unique_ptr<ResidueScanner> makeResidueScanner(ResidueKind kind);

}  // namespace kelvane
