#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "app_main.h"
#include "cli/console_stream_buffer.h"
#include "cli/console_streams.h"
#include "core/utils/logger.h"
#include "platform/process/console_text.h"
#include "platform/system/debug_log.h"
#include "platform/system/wide_string.h"
#include "windowed_mode.h"

namespace {

using kelvane::StdHandleKind;
using kelvane::StreamFix;

StdHandleKind kindOf(HANDLE h) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return StdHandleKind::none;
    switch (GetFileType(h)) {
        case FILE_TYPE_DISK: return StdHandleKind::file;
        case FILE_TYPE_PIPE: return StdHandleKind::pipe;
        case FILE_TYPE_CHAR: {
            DWORD mode = 0;
            return GetConsoleMode(h, &mode) ? StdHandleKind::console : StdHandleKind::other;  // else NUL, COM1…
        }
        default: return StdHandleKind::other;
    }
}

HANDLE descriptorHandle(FILE* stream) {
    int fd = _fileno(stream);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    // -2 is the runtime's "no console" marker for descriptors 0-2.
    intptr_t h = _get_osfhandle(fd);
    return h == -1 || h == -2 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

// Points `stream` at its OS handle (or the console) when the runtime's own
// descriptor has nothing behind it. GetStdHandle alone is no guide: after
// AttachConsole it returns console handles while descriptors 0-2 stay
// invalid from process start, so writes would vanish with exit code 0.
void mendStream(FILE* stream, int fd, DWORD which, const char* device, const char* mode, bool consoleAttached) {
    HANDLE os = GetStdHandle(which);
    kelvane::StreamState state{descriptorHandle(stream) != INVALID_HANDLE_VALUE, kindOf(os)};
    switch (kelvane::streamFix(state, consoleAttached)) {
        case StreamFix::keep: return;
        case StreamFix::adoptHandle: {
            // The runtime closes what it owns, so it gets its own copy.
            HANDLE copy = nullptr;
            if (!DuplicateHandle(GetCurrentProcess(), os, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
                return;
            int own = _open_osfhandle(reinterpret_cast<intptr_t>(copy), fd == 0 ? _O_RDONLY : 0);
            if (own < 0) {
                CloseHandle(copy);
                return;
            }
            if (own != fd) {
                _dup2(own, fd);
                _close(own);
            }
            clearerr(stream);
            return;
        }
        case StreamFix::reopenOnConsole: {
            FILE* unused = nullptr;
            if (freopen_s(&unused, device, mode, stream) != 0 && stream != stdout) {
                int out = _fileno(stdout);
                if (out >= 0) _dup2(out, fd);
            }
            return;
        }
    }
}

bool isConsole(FILE* stream) {
    DWORD mode = 0;
    HANDLE h = descriptorHandle(stream);
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

// The console's code pages belong to the shell that owns it: UTF-8 while we
// print, the parent's own again when we end, also when Ctrl+C ends us.
UINT savedOutputCodePage = 0;
UINT savedInputCodePage = 0;

void restoreCodePages() {
    if (savedOutputCodePage) SetConsoleOutputCP(savedOutputCodePage);
    if (savedInputCodePage) SetConsoleCP(savedInputCodePage);
}

BOOL WINAPI restoreOnBreak(DWORD) {
    restoreCodePages();
    return FALSE;  // the next handler (or the default exit) decides
}

struct CodePageScope {
    CodePageScope() {
        if (!isConsole(stdout) && !isConsole(stderr) && !isConsole(stdin)) return;
        savedOutputCodePage = GetConsoleOutputCP();
        savedInputCodePage = GetConsoleCP();
        SetConsoleCtrlHandler(restoreOnBreak, TRUE);
        SetConsoleOutputCP(CP_UTF8);
        SetConsoleCP(CP_UTF8);
    }
    ~CodePageScope() {
        restoreCodePages();
        SetConsoleCtrlHandler(restoreOnBreak, FALSE);
    }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};

void prepareStreams(bool consoleAttached) {
    mendStream(stdout, 1, STD_OUTPUT_HANDLE, "CONOUT$", "w", consoleAttached);
    mendStream(stderr, 2, STD_ERROR_HANDLE, "CONOUT$", "w", consoleAttached);
    mendStream(stdin, 0, STD_INPUT_HANDLE, "CONIN$", "r", consoleAttached);
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
    std::cin.clear();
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

// A console window takes text as characters: bytes written to it are read in
// its code page, and Chinese paths come out garbled in the legacy ones and,
// on some consoles, in UTF-8 too. While it lives, what goes to a stream that
// is a console goes through WriteConsoleW; a file or pipe still gets UTF-8.
class ConsoleText {
public:
    ConsoleText() {
        using kelvane::platform::ConsoleStream;
        attach(std::cout, ConsoleStream::output, _out, _outBefore);
        attach(std::cerr, ConsoleStream::error, _err, _errBefore);
    }
    ~ConsoleText() {
        std::cout.flush();
        std::cerr.flush();
        if (_out) std::cout.rdbuf(_outBefore);
        if (_err) std::cerr.rdbuf(_errBefore);
    }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

private:
    static void attach(std::ostream& stream, kelvane::platform::ConsoleStream which,
                       std::unique_ptr<kelvane::ConsoleStreamBuffer>& buffer, std::streambuf*& before) {
        if (!kelvane::platform::isConsoleWindow(which)) return;
        std::fflush(which == kelvane::platform::ConsoleStream::output ? stdout : stderr);
        buffer = std::make_unique<kelvane::ConsoleStreamBuffer>(
            [which](std::string_view text) { return kelvane::platform::writeConsoleText(which, text); });
        before = stream.rdbuf(buffer.get());
    }

    std::unique_ptr<kelvane::ConsoleStreamBuffer> _out, _err;
    std::streambuf* _outBefore = nullptr;
    std::streambuf* _errBefore = nullptr;
};

int runHost(bool consoleAttached, const kelvane::WindowedMode& windowedMode) {
    kelvane::AppLogger::setSink(kelvane::platform::writeDebugLog);
    prepareStreams(consoleAttached);
    int code = 0;
    {
        CodePageScope codePages;
        ConsoleText consoleText;
        HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        code = kelvane::appMain(commandLineArguments(), windowedMode);
        std::fflush(stdout);
        std::fflush(stderr);
        if (SUCCEEDED(com)) CoUninitialize();
    }
    return code;
}

#ifdef KELVANE_CONSOLE_COMPANION

// The command line after the program's own name, exactly as typed: the
// program token ends at the closing quote or the first blank, the rule the
// runtime itself applies to argv[0].
std::wstring argumentsAsTyped() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    return p;
}

std::wstring windowProgramPath() {
    std::wstring path(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(n);
    auto dot = path.find_last_of(L".\\/");
    if (dot != std::wstring::npos && path[dot] == L'.') path.resize(dot);
    return path + L".exe";
}

// A console program holds the shell until it ends, so the window is the
// GUI-subsystem twin's job: start it with the same arguments, wait until it
// is up (or has ended, then its code is ours) and give the shell back.
int startWindowProgram(const std::vector<std::string>&) {
    std::wstring exe = windowProgramPath();
    std::wstring commandLine = L"\"" + exe + L"\"" + argumentsAsTyped();
    // Our own standard handles go along: a GUI-subsystem child gets none
    // otherwise, and what it says before its window is up (or instead of
    // it) belongs where the user typed the command.
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::cerr << "kelvane: cannot start " << kelvane::platform::toUtf8(exe) << ": "
                  << kelvane::platform::win32ErrorMessage(GetLastError()) << '\n';
        return 1;
    }
    CloseHandle(pi.hThread);
    // Until the window takes input, for at most half a minute (a loaded
    // machine starts slowly); a program that ends sooner (a build without a
    // window says so on this console) hands back its code.
    constexpr DWORD kWindowWaitMs = 30000;
    HANDLE process = pi.hProcess;
    DWORD waited = 0;
    int code = 0;
    while (waited < kWindowWaitMs) {
        if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            GetExitCodeProcess(process, &exitCode);
            code = static_cast<int>(exitCode);
            break;
        }
        waited += 100;
        if (WaitForInputIdle(process, 0) == 0) break;
    }
    CloseHandle(process);
    return code;
}

}  // namespace

int wmain(int, wchar_t**) { return runHost(GetConsoleWindow() != nullptr || GetConsoleCP() != 0, startWindowProgram); }

#else

// A GUI-subsystem program gets no console of its own. Started from a console
// it attaches to that one, so reports appear where the user typed the
// command; under a debugger it makes one.
bool attachConsole() {
    bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && IsDebuggerPresent()) attached = AllocConsole() != 0;
    return attached;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return runHost(attachConsole(), kelvane::runWindowedMode); }

#endif
