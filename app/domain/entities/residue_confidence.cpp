/*
 * Turns a confidence grade into a fixed lowercase word; a value outside the enumerators gives
 * "unknown".
 */
#include "domain/entities/residue_confidence.h"

namespace kelvane {

std::string toString(ResidueConfidence confidence) {
    switch (confidence) {
        case ResidueConfidence::high: return "high";
        case ResidueConfidence::medium: return "medium";
        case ResidueConfidence::low: return "low";
    }
    return "unknown";
}

}  // namespace kelvane
