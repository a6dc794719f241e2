#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "domain/entities/installed_program.h"

namespace kelvane {

// `programs`: the installed programs, searched and sorted as on the page.
class ProgramsCommand {
public:
    ProgramsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    static void textReport(const std::vector<InstalledProgram>& programs, std::ostream& out);
    static std::string jsonReport(const std::vector<InstalledProgram>& programs, const std::string& sort);

    // The programs matching `query` (name or publisher, any case), in the
    // order of `sort`: "name", "size", "date" or "publisher".
    static std::vector<InstalledProgram> filterAndSort(std::vector<InstalledProgram> programs, const std::string& query,
                                                       const std::string& sort);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
