#pragma once

#include "platform/process/process_runner.h"
#include "platform/process/system_commands.h"
#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// The OS's DNS resolver cache as one virtual item of 0 bytes; cleaning runs
// the system's flush command once.
class DnsCacheScanner final : public JunkScanner {
public:
    explicit DnsCacheScanner(platform::ProcessRunner& runner = platform::realProcessRunner(),
                             platform::SystemCommand flush = platform::dnsFlushCommand());

    static constexpr const char* kPath = "dns:cache";

    JunkCategoryType type() const override { return JunkCategoryType::dnsCache; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
    CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& control = {}) override;

private:
    platform::ProcessRunner& _runner;
    platform::SystemCommand _flush;
};

}  // namespace kelvane
