#pragma once

#include <iosfwd>

namespace kelvane {

// Asks "Proceed? [y/N] " on `sink` and reads one line of `in`: true only for
// y or yes, in any case. The end of input is an empty answer.
bool askToProceed(std::istream& in, std::ostream& sink);

}  // namespace kelvane
