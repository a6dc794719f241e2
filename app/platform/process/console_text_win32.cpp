#include "platform/process/console_text.h"

#include <windows.h>

#include <io.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kelvane::platform {
namespace {

// The handle the runtime itself writes the stream to: after the host has
// mended the streams it may differ from GetStdHandle's.
HANDLE handleOf(ConsoleStream stream) noexcept {
    const int fd = _fileno(stream == ConsoleStream::output ? stdout : stderr);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    const intptr_t h = _get_osfhandle(fd);
    return h == -1 || h == -2 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

}  // namespace

bool isConsoleWindow(ConsoleStream stream) noexcept {
    DWORD mode = 0;
    const HANDLE h = handleOf(stream);
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

bool writeConsoleText(ConsoleStream stream, std::string_view text) noexcept {
    const HANDLE h = handleOf(stream);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Pieces of bounded size: a console may refuse one very large write.
    constexpr std::size_t kPiece = 8192;
    try {
        std::wstring wide;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = std::min(text.size(), at + kPiece);
            // Never split a character: back up to the start of a sequence.
            while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
            const int bytes = static_cast<int>(end - at);
            // Without MB_ERR_INVALID_CHARS a malformed byte becomes U+FFFD
            // instead of failing the whole piece.
            const int units = MultiByteToWideChar(CP_UTF8, 0, text.data() + at, bytes, nullptr, 0);
            wide.resize(static_cast<std::size_t>(units));
            MultiByteToWideChar(CP_UTF8, 0, text.data() + at, bytes, wide.data(), units);
            for (std::size_t done = 0; done < wide.size();) {
                DWORD written = 0;
                if (!WriteConsoleW(h, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr) ||
                    written == 0)
                    return false;
                done += written;
            }
            at = end;
        }
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace kelvane::platform
