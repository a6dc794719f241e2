// Any bytes as a .reg file: a file that parses is written back in a form that
// parses again to the same keys, and loads into the in-memory registry.
#include "platform/registry/in_memory_registry.h"
#include "platform/registry/reg_file.h"
#include "fuzz_support.h"

using namespace kelvane;
using namespace kelvane::platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    RegFileContent content = RegFile::parse(fuzz::text(data, size));
    if (!content.ok()) return 0;
    for (auto encoding : {RegFileEncoding::utf8, RegFileEncoding::utf16le}) {
        std::string again = RegFile::format(content.keys, encoding, content.headerComments, content.trailingComments);
        RegFileContent reread = RegFile::parse(again);
        if (!reread.ok()) fuzz::fail("written file does not parse");
        if (reread.keys.size() != content.keys.size()) fuzz::fail("keys lost on write-back");
    }
    InMemoryRegistry registry;
    RegFile::import(registry, content.keys);
    registry.exportAll(RegFileEncoding::utf8);
    return 0;
}
