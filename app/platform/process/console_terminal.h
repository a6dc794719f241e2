#pragma once

namespace kelvane::platform {

// Whether standard error is an interactive terminal (a console window on
// Windows), where a progress line that rewrites itself makes sense. False
// for files and pipes, so redirected output stays clean.
bool standardErrorIsTerminal() noexcept;

// Columns of the terminal behind standard error; 80 when it cannot be asked.
int terminalColumns() noexcept;

// Catches Ctrl+C (and Ctrl+Break) while it lives: the press only sets a
// flag the long-running command polls, so the command can stop its engine,
// print what it has and end on its own terms. The previous handling comes
// back when it goes.
class InterruptCatcher {
public:
    InterruptCatcher() noexcept;
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    static bool fired() noexcept;
};

}  // namespace kelvane::platform
