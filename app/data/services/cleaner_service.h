#pragma once

#include <vector>

#include "data/services/removal_service.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/junk_item.h"
#include "platform/files/file_system.h"

namespace kelvane {

// Permanently deletes the files the file-based junk categories found, through
// the removal service. Virtual items are not files and are left to their own
// category; files gone since the scan are skipped without a trace.
class CleanerService {
public:
    explicit CleanerService(platform::FileSystem& fs = platform::realFileSystem());

    CleanReport deleteItems(const std::vector<JunkItem>& items, const RemovalControl& control = {}) const;

private:
    platform::FileSystem& _fs;
};

}  // namespace kelvane
