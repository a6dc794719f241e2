#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "data/services/restore_service.h"

namespace kelvane {

// `restore RUN|ITEM…`: puts back what the runs or items named removed, after
// a confirmation unless --yes. What was never removed (its removal failed or
// was refused) is passed over with a word. Exit 0 when every item named that
// went is back (now or by an earlier restore), 2 when any is not or an id is
// unknown, as `apply` exits 2 when any entry stayed; Ctrl+C ends it after the
// item at hand with what it did, the rest not tried, and exit 130.
class RestoreCommand {
public:
    RestoreCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in);

    int run();

    static std::string jsonReport(const std::vector<RestoreResult>& results);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
