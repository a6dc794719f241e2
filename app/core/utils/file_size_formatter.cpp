#include "core/utils/file_size_formatter.h"

#include <cmath>
#include <cstdio>

namespace kelvane {

std::string FileSizeFormatter::format(std::int64_t bytes) {
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    if (bytes <= 0) return "0 B";
    double v = static_cast<double>(bytes);
    int i = 0;
    while (v >= 1024 && i < 5) {
        v /= 1024;
        ++i;
    }
    char buffer[64];
    if (i == 0) {
        std::snprintf(buffer, sizeof buffer, "%.0f %s", v, kUnits[i]);
    } else {
        // printf rounds ties to even on the binary value (1.125 -> "1.12");
        // the size texts round ties up, so round half away from zero first.
        double rounded = std::floor(v * 100.0 + 0.5) / 100.0;
        std::snprintf(buffer, sizeof buffer, "%.2f %s", rounded, kUnits[i]);
    }
    return buffer;
}

}  // namespace kelvane
