/*
 * Derives comparable and computable values from the raw registry texts of a program entry. The
 * stored fields stay untouched, and a missing or malformed source gives nullopt rather than a
 * guess.
 */
#include "domain/entities/installed_program.h"

namespace kelvane {
namespace {

// Has no overflow check, so pass only short pieces; the caller here passes at most four
// characters.
std::optional<int> parseDigits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> InstalledProgram::publisherKey() const {
    if (!publisher) return std::nullopt;
    return normalize(*publisher);
}

std::optional<std::chrono::local_days> InstalledProgram::installDateTime() const {
    using namespace std::chrono;
    if (!installDate || installDate->size() != 8) return std::nullopt;
    std::string_view text = *installDate;
    auto y = parseDigits(text.substr(0, 4));
    auto m = parseDigits(text.substr(4, 2));
    auto d = parseDigits(text.substr(6, 2));
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    // Counting from the first of the month makes days roll over: "20230231" is 1 February plus 30
    // days, 3 March 2023.
    return local_days{year{*y} / month{static_cast<unsigned>(*m)} / day{1}} + days{*d - 1};
}

std::optional<std::int64_t> InstalledProgram::sizeBytes() const {
    if (!estimatedSizeKb) return std::nullopt;
    // Widened before multiplying, as 4194304 KB times 1024 would wrap to 0 in 32 bits.
    return static_cast<std::int64_t>(*estimatedSizeKb) * 1024;
}

std::string InstalledProgram::normalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

}  // namespace kelvane
