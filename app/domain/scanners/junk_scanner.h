#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/i18n/message.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/removal_progress.h"
#include "domain/entities/junk_category_type.h"
#include "domain/entities/junk_item.h"

namespace kelvane {

// How a scan's stream ended: nullopt when it ran to its end or the consumer
// stopped it; otherwise what cut it short or was refused (the first root
// refused, when several were: every refusal is logged).
using ScanError = std::optional<Message>;

// The contract of the six junk category scanners. A scanner keeps no state
// between calls, so callers create their own whenever they like.
class JunkScanner {
public:
    using OnItem = std::function<void(const JunkItem&)>;

    virtual ~JunkScanner() = default;

    virtual JunkCategoryType type() const = 0;

    // Streams what it finds to `onItem`, one item at a time, as found; runs
    // on the caller's thread and returns when the stream ends. Requesting
    // `stop` ends it before the next item. Items delivered before an error
    // stay valid: each consumer decides what to keep. An exception (an
    // unexpected fault, not an OS refusal) ends the stream the same way and
    // is the consumer's to catch.
    virtual ScanError scan(const OnItem& onItem, std::stop_token stop = {}) = 0;

    // Removes `items`, which this same kind of scanner produced. An empty list
    // touches nothing and gives CleanReport::empty(). Single items that cannot
    // be removed become failures in the report, never exceptions.
    virtual CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& control = {}) = 0;

    // Folders the last scan met but could not read, so their contents are
    // missing from what it delivered. Zero for scanners that walk no folders.
    virtual std::int64_t unreadableFolders() const { return 0; }
};

}  // namespace kelvane
