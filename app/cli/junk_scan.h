#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// What one category's scan found, under its command-line id, in the order found.
struct CategoryItems {
    std::string id;
    std::vector<JunkItem> items;
    std::int64_t unreadableFolders = 0;  // folders of its roots it could not list
};
// A scan's categories in the order they were first scanned.
using ScanResult = std::vector<CategoryItems>;

struct CategoryClean {
    std::string id;
    CleanReport report;
};
using CleanResult = std::vector<CategoryClean>;

// A fresh scanner of a category on this platform's real folders and services.
std::unique_ptr<JunkScanner> makeJunkScanner(JunkCategoryType type);

// Makes a fresh scanner of a category; tests hand in their own.
using JunkScannerFactory = std::function<std::unique_ptr<JunkScanner>(JunkCategoryType)>;

// New scanners for `ids` (all six in category order when empty); unknown ids
// are reported on `err` and left out.
std::vector<std::unique_ptr<JunkScanner>> resolveJunkScanners(const std::vector<std::string>& ids,
                                                              const JunkScannerFactory& make, std::ostream& err);

// Runs the scanners one after another, warnings on `err`. A scan that fails
// keeps what it delivered so far; a category scanned twice keeps its first
// position and its last items.
ScanResult scanJunk(const std::vector<std::unique_ptr<JunkScanner>>& scanners, std::ostream& err);

std::int64_t totalBytes(const std::vector<JunkItem>& items);

}  // namespace kelvane
