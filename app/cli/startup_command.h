#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/entities/startup_item.h"

namespace kelvane {

// `startup`: what Windows starts at log-on and whether it is enabled; with
// --plan and --select, the items named written to a plan that disables them.
class StartupCommand {
public:
    StartupCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    static void textReport(const std::vector<StartupItem>& items, std::ostream& out);
    static std::string jsonReport(const std::vector<StartupItem>& items);

    // The items `select` names, comma-separated ids or "all", in the order
    // named; the first word that names no item instead.
    static std::variant<std::vector<StartupItem>, std::string> selectItems(const std::vector<StartupItem>& items,
                                                                           std::string_view select);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
