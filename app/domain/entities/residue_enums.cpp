/*
 * Turns residue kinds and confidence grades into fixed text with one switch per enum. Neither
 * switch has a default label, so compilers that warn about unhandled enumerators can point at a
 * newly added one.
 */
#include "domain/entities/residue_confidence.h"
#include "domain/entities/residue_kind.h"

namespace kelvane {

std::string toString(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir: return "fileDir";
        case ResidueKind::registryKey: return "registryKey";
        case ResidueKind::deadShortcut: return "deadShortcut";
    }
    return "unknown";
}

std::string toString(ResidueConfidence confidence) {
    switch (confidence) {
        case ResidueConfidence::high: return "high";
        case ResidueConfidence::medium: return "medium";
        case ResidueConfidence::low: return "low";
    }
    return "unknown";
}

}  // namespace kelvane
