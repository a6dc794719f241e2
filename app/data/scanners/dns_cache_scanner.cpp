/*
 * Lists one fixed item without querying the system, and cleans it by running the flush command,
 * judged by its exit code.
 */
#include "data/scanners/dns_cache_scanner.h"

#include <string>

#include "core/utils/logger.h"

namespace kelvane {

DnsCacheScanner::DnsCacheScanner(platform::ProcessRunner& runner, platform::SystemCommand flush)
    : _runner(runner), _flush(std::move(flush)) {}

ScanError DnsCacheScanner::scan(const OnItem& onItem, std::stop_token) {
    onItem(JunkItem{kPath, 0, false, true, Message{"junk.note.dns-flush"}});
    return std::nullopt;
}

CleanReport DnsCacheScanner::clean(const std::vector<JunkItem>& items, const RemovalControl&) {
    // An empty selection must not flush anything.
    if (items.empty()) return CleanReport::empty();
    // The items themselves are not looked at: however many are passed, the command runs once and
    // success counts 1.
    platform::ProcessResult result = _runner.run(_flush.program, _flush.args);
    if (result.startError) return {0, 0, {{kPath, RemovalOutcome::osError, *result.startError}}};
    if (result.exitCode == 0) return {0, 1, {}};
    std::string code = std::to_string(result.exitCode);
    AppLogger::warn("flushdns exit=" + code, "DNS");
    return {0, 0, {{kPath, RemovalOutcome::osError, "exit=" + code}}};
}

}  // namespace kelvane
