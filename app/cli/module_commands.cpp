#include "cli/module_commands.h"

#include <ostream>

#include "core/utils/file_size_formatter.h"

namespace kelvane {

ModuleCommands::ModuleCommands(std::ostream& out, std::ostream& err, std::istream& in)
    : _out(out), _err(err), _in(in) {}

// A word the command cannot use: say which and how it is used, exit 64 as
// for an unknown option; nothing has been scanned.
int ModuleCommands::_usage(const std::string& message) {
    _err << "kelvane: " << message << '\n';
    _err.flush();
    return 64;
}

int ModuleCommands::_interrupted(const std::optional<std::string>& planFile) {
    if (planFile) _err << "kelvane: interrupted; no plan written to " << *planFile << '\n';
    _err.flush();
    return 130;
}

int ModuleCommands::_writePlan(const RemovalPlan& plan, const std::string& file, bool json) {
    if (auto error = plan.save(file)) {
        _err << "kelvane: cannot write plan " << file << ": " << *error << '\n';
        return 73;
    }
    std::int64_t bytes = 0;
    for (const PlanEntry& e : plan.entries) bytes += e.size;
    (json ? _err : _out) << "Plan written to " << file << ": " << plan.entries.size() << " item(s) / "
                         << FileSizeFormatter::format(bytes) << ". Nothing was removed; review it, then run: kelvane apply "
                         << file << '\n';
    return 0;
}

}  // namespace kelvane
