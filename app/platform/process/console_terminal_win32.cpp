#include "platform/process/console_terminal.h"

#include <windows.h>

#include <atomic>

namespace kelvane::platform {
namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    interrupted.store(true);
    return TRUE;
}

}  // namespace

bool standardErrorIsTerminal() noexcept {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

int terminalColumns() noexcept {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) {
        int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0) return columns;
    }
    return 80;
}

InterruptCatcher::InterruptCatcher() noexcept {
    interrupted.store(false);
    SetConsoleCtrlHandler(onControl, TRUE);
}

InterruptCatcher::~InterruptCatcher() { SetConsoleCtrlHandler(onControl, FALSE); }

bool InterruptCatcher::fired() noexcept { return interrupted.load(); }

}  // namespace kelvane::platform
