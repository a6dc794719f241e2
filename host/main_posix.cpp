#include <string>
#include <vector>

#include "app_main.h"
#include "core/utils/logger.h"
#include "platform/system/debug_log.h"
#include "windowed_mode.h"

int main(int argc, char** argv) {
    kelvane::AppLogger::setSink(kelvane::platform::writeDebugLog);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kelvane::appMain(args, kelvane::runWindowedMode);
}
