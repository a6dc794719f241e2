#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kelvane {

// A stream buffer that hands UTF-8 text to `write` in whole characters: a
// character cut off at the end of what was written so far waits for its
// rest. The host puts one under std::cout and std::cerr when they are
// console windows, whose text goes in as characters, not bytes.
class ConsoleStreamBuffer : public std::streambuf {
public:
    using Write = std::function<bool(std::string_view)>;

    explicit ConsoleStreamBuffer(Write write);
    ~ConsoleStreamBuffer() override;
    ConsoleStreamBuffer(const ConsoleStreamBuffer&) = delete;
    ConsoleStreamBuffer& operator=(const ConsoleStreamBuffer&) = delete;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes everything up to the last whole character; false when `write` failed.
    bool _writeWhole();

    Write _write;
    std::string _pending;
};

}  // namespace kelvane
