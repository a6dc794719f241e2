/*
 * Passes the arguments after the program name to appMain, along with the function that opens the
 * window.
 */
#include <string>
#include <vector>

#include "app_main.h"
#include "windowed_mode.h"

int main(int argc, char** argv) {
    // With argc 0 nothing is skipped, so the range stays empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kelvane::appMain(args, kelvane::runWindowedMode);
}
