/*
 * Checks that path cleaning settles in one pass: each test feeds a function's output back to it
 * and expects no change. Awkward inputs matter here, since removing one prefix or folding one dot
 * segment can expose another.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utils/windows_path.h"

namespace kelvane {
namespace {

// Found by the path fuzzer: one pass uncovered a prefix that a second pass
// stripped, so the form the guard compared was not the final one.
TEST(CanonicalWindowsPath, IsStableForNestedPrefixes) {
    const LocalMachine machine{"KELVANEPC", "C:\\Windows"};
    // The explicit lengths keep the embedded NUL, where a plain literal would end. The literal is
    // split after \x01 and \xa7 because the following c and d are hex digits and would join the
    // escape.
    const std::string inputs[] = {
        std::string("//?/\\??.\\\\?\\?\xf6\xfd\x7f", 15) + std::string("\0C:<<<<<<\x01"
                                                                       "c</1\t\xa7"
                                                                       "d",
                                                                       17),
        "\\\\?\\\\\\?\\C:\\Windows",
        "\\??\\\\\\.\\C:\\Windows\\System32",
    };
    for (const std::string& input : inputs) {
        const std::string once = canonicalWindowsPath(input, machine);
        // Compares two passes with each other, so no particular spelling is pinned; the input is
        // printed to show which entry failed.
        EXPECT_EQ(canonicalWindowsPath(once, machine), once) << input;
    }
}

TEST(NormalizeWindowsPath, IsStableForFoldedDots) {
    // Without the length 37, the string would stop at the NUL in its second byte and hold just
    // "C", losing the "/../" and the trailing "/..".
    const std::string input(
        "\x43"
        "\x00"
        "\x00"
        "\x60"
        "\x30"
        "\x03"
        "\x53"
        "\x61"
        "\xa0"
        "\x63"
        "\x2f"
        "\x2e"
        "\x2e"
        "\x2f"
        "\x6f"
        "\x3a"
        "\x2e"
        "\x5c"
        "\x5e"
        "\x88"
        "\x96"
        "\xff"
        "\x7f"
        "\x00"
        "\x00"
        "\x69"
        "\xcc"
        "\x2e"
        "\x2f"
        "\x69"
        "\x3a"
        "\xcc"
        "\x6f"
        "\x63"
        "\x2f"
        "\x2e"
        "\x2e",
        37);
    const std::string once = normalizeWindowsPath(input);
    EXPECT_EQ(normalizeWindowsPath(once), once);
}

}  // namespace
}  // namespace kelvane
