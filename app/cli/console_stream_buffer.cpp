#include "cli/console_stream_buffer.h"

namespace kelvane {
namespace {

// Text waits no longer than this for a flush: reports reach the screen as
// they are written, not only at their end.
constexpr std::size_t kHeldBytes = 4096;

// Where the last character of `text` begins when it is not complete yet,
// otherwise the end of `text`.
std::size_t wholeEnd(std::string_view text) {
    std::size_t start = text.size();
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return text.size() - (start - 1) < length ? start - 1 : text.size();
        }
        --start;
    }
    return text.size();  // no lead byte in reach: malformed, let it through
}

}  // namespace

ConsoleStreamBuffer::ConsoleStreamBuffer(Write write) : _write(std::move(write)) {}

ConsoleStreamBuffer::~ConsoleStreamBuffer() {
    _writeWhole();
    if (!_pending.empty()) _write(_pending);  // a cut-off character at the very end
}

ConsoleStreamBuffer::int_type ConsoleStreamBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    _pending.push_back(traits_type::to_char_type(ch));
    if (_pending.size() >= kHeldBytes && !_writeWhole()) return traits_type::eof();
    return ch;
}

std::streamsize ConsoleStreamBuffer::xsputn(const char* text, std::streamsize count) {
    _pending.append(text, static_cast<std::size_t>(count));
    if (_pending.size() >= kHeldBytes && !_writeWhole()) return 0;
    return count;
}

int ConsoleStreamBuffer::sync() { return _writeWhole() ? 0 : -1; }

bool ConsoleStreamBuffer::_writeWhole() {
    const std::size_t end = wholeEnd(_pending);
    if (end == 0) return true;
    const bool written = _write(std::string_view(_pending).substr(0, end));
    _pending.erase(0, end);
    return written;
}

}  // namespace kelvane
