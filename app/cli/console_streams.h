#pragma once

namespace kelvane {

// What sits behind one standard handle of the process (GetStdHandle plus
// GetFileType / GetConsoleMode on Windows), reduced to what the host needs.
enum class StdHandleKind { none, console, file, pipe, other };

// One standard stream as the host finds it after attaching to a console.
struct StreamState {
    // The C runtime's own descriptor has an OS handle behind it
    // (_get_osfhandle(_fileno(stream)) is valid). A GUI-subsystem program
    // started without handles keeps invalid descriptors even after
    // AttachConsole has given the process console handles.
    bool descriptorValid = false;
    StdHandleKind handle = StdHandleKind::none;
};

enum class StreamFix {
    keep,             // the runtime already writes where the handle points
    adoptHandle,      // bind the descriptor to the redirected handle (file, pipe, NUL)
    reopenOnConsole,  // reopen the stream on CONOUT$ / CONIN$
};

// How the host mends one stream so that what the program prints reaches the
// same place as the OS handle: a redirect stays a redirect, a console stays
// the console, and a stream with nothing behind it goes to the attached
// console when there is one.
constexpr StreamFix streamFix(StreamState s, bool consoleAttached) {
    if (s.descriptorValid) return StreamFix::keep;
    switch (s.handle) {
        case StdHandleKind::console: return StreamFix::reopenOnConsole;
        case StdHandleKind::file:
        case StdHandleKind::pipe:
        case StdHandleKind::other: return StreamFix::adoptHandle;
        case StdHandleKind::none: break;
    }
    return consoleAttached ? StreamFix::reopenOnConsole : StreamFix::keep;
}

}  // namespace kelvane
