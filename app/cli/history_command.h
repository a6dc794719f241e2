#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/services/removal_history.h"
#include "domain/entities/history_run.h"

namespace kelvane {

// The history the console reads and writes: the one the entry routine
// installed, or else the data directory's.
std::shared_ptr<RemovalHistory> consoleHistory();

// `history`: every removal recorded, newest run first, with its items and
// what became of them; --since=YYYY-MM-DD and --module=<id> narrow it.
class HistoryCommand {
public:
    HistoryCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    static void textReport(const std::vector<HistoryRunView>& runs, std::int64_t skippedLines, std::ostream& out);
    static std::string jsonReport(const std::vector<HistoryRunView>& runs, std::int64_t skippedLines);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
