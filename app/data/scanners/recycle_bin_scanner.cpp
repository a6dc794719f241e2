/*
 * Reduces the bin to at most one junk item built from its total size and item count; cleaning
 * empties the whole bin through the same service.
 */
#include "data/scanners/recycle_bin_scanner.h"

#include <string>

#include "core/utils/grouped_number.h"

namespace kelvane {

RecycleBinScanner::RecycleBinScanner(platform::RecycleBinContents& bin) : _service(bin) {}

ScanError RecycleBinScanner::scan(const OnItem& onItem, std::stop_token) {
    std::int64_t size = _service.querySize();
    std::int64_t count = _service.queryItemCount();
    // A bin holding only zero-byte files has size 0 and is not offered.
    if (size > 0 && count > 0)
        onItem(JunkItem{kPath, size, false, true, Message{"junk.note.bin-items", {{"n", groupedNumber(count)}}}});
    return std::nullopt;
}

CleanReport RecycleBinScanner::clean(const std::vector<JunkItem>& items, const RemovalControl&) {
    // Without this return, an empty selection would still empty the bin.
    if (items.empty()) return CleanReport::empty();
    std::int64_t bytes = 0;
    for (const JunkItem& item : items) bytes += item.size;
    if (_service.empty()) return {bytes, static_cast<std::int64_t>(items.size()), {}};
    return {0, 0, {{kPath, RemovalOutcome::binNotEmptied, {}}}};
}

}  // namespace kelvane
