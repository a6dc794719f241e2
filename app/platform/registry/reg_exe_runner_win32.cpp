#include "platform/registry/reg_exe_runner.h"

namespace kelvane::platform {

ProcessRunner& regExeRunner() { return realProcessRunner(); }

}  // namespace kelvane::platform
