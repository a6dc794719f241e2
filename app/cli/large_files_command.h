#pragma once

#include "domain/entities/scan_gaps.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "domain/entities/large_file_item.h"

namespace kelvane {

// `large`: the files below one folder at or above a size, largest first.
class LargeFilesCommand {
public:
    LargeFilesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    // `items` sorted largest first.
    static void textReport(const std::vector<LargeFileItem>& items, std::ostream& out);
    static std::string jsonReport(const std::string& root, std::int64_t minBytes,
                                  const std::vector<LargeFileItem>& items, bool partial, const ScanGaps& gaps);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
