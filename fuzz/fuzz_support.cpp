/*
 * Drops log entries through an empty sink and turns a violated property into a message and an
 * abort.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "core/utils/logger.h"

namespace kelvane::fuzz {

void quietLog() {
    AppLogger::setSink([](const LogEntry&) {});
}

void fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

}  // namespace kelvane::fuzz
