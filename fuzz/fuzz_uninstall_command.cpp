// Any UninstallString: split into a program and its arguments that both come
// from the text, never a crash.
#include <string>

#include "data/services/uninstaller_service.h"
#include "fuzz_support.h"

using namespace kelvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view command = fuzz::text(data, size);
    auto [file, arguments] = UninstallerService::splitCommand(command);
    if (command.find(file) == std::string_view::npos) fuzz::fail("program not taken from the command");
    if (command.find(arguments) == std::string_view::npos) fuzz::fail("arguments not taken from the command");
    if (file.size() + arguments.size() > command.size()) fuzz::fail("split longer than the command");
    return 0;
}
