/*
 * Turns a residue kind into its member name; a value outside the enumerators gives "unknown".
 */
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

}  // namespace kelvane
