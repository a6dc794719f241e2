#pragma once

#include <QString>

#include "domain/entities/scan_gaps.h"

namespace kelvane {

// A page's status line with a line below it for each thing the search could
// not cover (folders it could not read, the file limit it stopped at); the
// status alone when it covered the whole tree. A one-line status joins them
// with `separator` instead.
QString withScanGaps(const QString& status, const ScanGaps& gaps, const QString& separator = QStringLiteral("\n"));

}  // namespace kelvane
