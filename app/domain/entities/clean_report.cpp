#include "domain/entities/clean_report.h"

namespace kelvane {

CleanReport CleanReport::combinedWith(const CleanReport& other) const {
    CleanReport sum{
        bytesFreed + other.bytesFreed, itemsDeleted + other.itemsDeleted, failures,
        partial || other.partial,      itemsUntried + other.itemsUntried, bytesRecycled + other.bytesRecycled};
    sum.failures.insert(sum.failures.end(), other.failures.begin(), other.failures.end());
    return sum;
}

}  // namespace kelvane
