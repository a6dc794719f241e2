#include "presentation/widgets/scan_gaps_text.h"

#include "core/utils/grouped_number.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {

QString withScanGaps(const QString& status, const ScanGaps& gaps, const QString& separator) {
    QString text = status;
    const auto count = [](std::int64_t n) { return QString::fromStdString(groupedNumber(n)); };
    if (gaps.unreadableFolders > 0) {
        text += separator + appText("scanGaps.unreadable", {{QStringLiteral("n"), count(gaps.unreadableFolders)}});
    }
    if (gaps.limit > 0) text += separator + appText("scanGaps.limit", {{QStringLiteral("n"), count(gaps.limit)}});
    return text;
}

}  // namespace kelvane
