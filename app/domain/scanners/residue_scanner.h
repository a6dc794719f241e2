#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>

#include "domain/entities/residue_item.h"
#include "domain/entities/residue_kind.h"

namespace kelvane {

class InstalledProgramIndex;

// The contract of the three residue scanners. A scanner only reads: it never
// deletes or changes anything, and keeps no state between scans.
class ResidueScanner {
public:
    using OnItem = std::function<void(const ResidueItem&)>;

    virtual ~ResidueScanner() = default;

    virtual ResidueKind kind() const = 0;

    // Streams the items it finds to `onItem`, all of kind(), in the scanner's
    // own order, on the caller's thread; returns when the stream ends. `index`
    // is the installed-program inventory built for this scan. Requesting
    // `stop` ends the stream at the next emission point, with everything the
    // scanner opened closed. Ordinary OS refusals (access denied, vanished
    // entries) are logged and skipped; an exception is an unexpected fault and
    // is the consumer's to catch, the items delivered before it stay valid.
    virtual void scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop = {}) = 0;

    // Of the last scan: folders it could not list (each is in the log), so a
    // short list is never taken for the whole of its places.
    virtual std::int64_t unreadableFolders() const { return 0; }
};

}  // namespace kelvane
