/*
 * Binds the three streams by reference, so they must outlive the object.
 */
#include "cli/module_commands.h"

namespace kelvane {

ModuleCommands::ModuleCommands(std::ostream& out, std::ostream& err, std::istream& in)
    : _out(out), _err(err), _in(in) {}

}  // namespace kelvane
