/*
 * Appends one sentence to a status text for each kind of gap whose number is above zero.
 */
#include "presentation/widgets/scan_gaps_text.h"

#include "presentation/providers/localization_scope.h"

namespace kelvane {

// With 3 unreadable folders and no limit, the result is the status, the separator and one
// sentence.
QString withScanGaps(const QString& status, const ScanGaps& gaps, const QString& separator) {
    QString text = status;
    if (gaps.unreadableFolders > 0) {
        text += separator + appText("scanGaps.unreadable", {{QStringLiteral("n"), qint64(gaps.unreadableFolders)}});
    }
    if (gaps.limit > 0) text += separator + appText("scanGaps.limit", {{QStringLiteral("n"), qint64(gaps.limit)}});
    return text;
}

}  // namespace kelvane
