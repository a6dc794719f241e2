#include "platform/process/console_terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>

namespace kelvane::platform {
namespace {

std::atomic<bool> interrupted{false};
struct sigaction previous {};

void onInterrupt(int) { interrupted.store(true); }

}  // namespace

bool standardErrorIsTerminal() noexcept { return isatty(STDERR_FILENO) == 1; }

int terminalColumns() noexcept {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

InterruptCatcher::InterruptCatcher() noexcept {
    interrupted.store(false);
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous, nullptr); }

bool InterruptCatcher::fired() noexcept { return interrupted.load(); }

}  // namespace kelvane::platform
