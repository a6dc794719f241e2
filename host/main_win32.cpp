#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app_main.h"
#include "data/platform/wide_string.h"
#include "windowed_mode.h"

namespace {

bool hasUsableHandle(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

void reopenOnConsole(FILE* stream, DWORD which, const char* device, const char* mode) {
    if (hasUsableHandle(which)) return;  // redirected to a file or pipe: keep it
    FILE* unused = nullptr;
    if (freopen_s(&unused, device, mode, stream) != 0) {
        int fd = _fileno(stdout);
        if (fd >= 0 && stream != stdout) _dup2(fd, _fileno(stream));
    }
}

// A GUI-subsystem program gets no console of its own. Started from a console
// it attaches to that one, so reports and the prompt appear where the user
// typed the command; under a debugger it makes one.
void attachConsole() {
    bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && IsDebuggerPresent()) attached = AllocConsole() != 0;
    if (attached) {
        reopenOnConsole(stdout, STD_OUTPUT_HANDLE, "CONOUT$", "w");
        reopenOnConsole(stderr, STD_ERROR_HANDLE, "CONOUT$", "w");
        reopenOnConsole(stdin, STD_INPUT_HANDLE, "CONIN$", "r");
        std::ios::sync_with_stdio(true);
        std::cout.clear();
        std::cerr.clear();
        std::cin.clear();
        SetConsoleOutputCP(CP_UTF8);
        SetConsoleCP(CP_UTF8);
    }
    // Reports are UTF-8 bytes with bare line feeds, in a console, a pipe or a
    // file alike; text mode would turn each "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

std::vector<std::string> commandLineArguments() {
    std::vector<std::string> args;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i] ? kelvane::platform::toUtf8(argv[i]) : std::string());
    LocalFree(argv);
    return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    attachConsole();
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = kelvane::appMain(commandLineArguments(), kelvane::runWindowedMode);
    std::fflush(stdout);
    std::fflush(stderr);
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
