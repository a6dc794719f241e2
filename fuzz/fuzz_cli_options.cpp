// Any argument list (NUL-separated): parsed or refused with a message, never
// a crash.
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "fuzz_support.h"

using namespace kelvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest = fuzz::text(data, size);
    // Splits at each NUL and keeps empty pieces: "a\0\0b" gives "a", "" and "b", and empty input
    // gives one empty argument, so the parser always gets at least one.
    while (true) {
        std::size_t cut = rest.find('\0');
        // With no NUL left, `cut` is npos and substr takes the rest.
        args.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::ostringstream err;
    auto options = CliOptions::parse(args, err);
    if (!options && err.str().empty()) fuzz::fail("refused options without a message");
    return 0;
}
