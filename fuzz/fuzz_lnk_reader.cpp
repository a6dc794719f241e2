// Any bytes as a .lnk file: read within bounds or refused, never past the end.
#include "platform/shell/shell_link_reader.h"
#include "fuzz_support.h"

using namespace kelvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so the sanitizer sees any read past it.
    std::string bytes(fuzz::text(data, size));
    auto info = platform::ShellLinkReader::parse(bytes);
    if (info && info->targetPath.size() > 4 * size + 64) fuzz::fail("target longer than the file");
    return 0;
}
