#pragma once

#include "data/services/recycle_bin_service.h"
#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// The Recycle Bins of all drives as one virtual item; cleaning empties them.
class RecycleBinScanner final : public JunkScanner {
public:
    explicit RecycleBinScanner(platform::RecycleBinContents& bin = platform::realRecycleBinContents());

    static constexpr const char* kPath = "shell:RecycleBinFolder";

    JunkCategoryType type() const override { return JunkCategoryType::recycleBin; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
    // Reports the sizes seen by the scan as freed: the shell does not say
    // what the emptying itself removed.
    CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& control = {}) override;

private:
    RecycleBinService _service;
};

}  // namespace kelvane
