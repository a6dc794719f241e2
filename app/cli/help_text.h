#pragma once

#include <iosfwd>

namespace kelvane {

// The text of --help; also what an unknown option is answered with.
void printHelp(std::ostream& sink);
// The one line of --version.
void printVersion(std::ostream& sink);

}  // namespace kelvane
