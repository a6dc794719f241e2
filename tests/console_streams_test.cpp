#include <gtest/gtest.h>

#include "cli/console_streams.h"

namespace kelvane {
namespace {

TEST(ConsoleStreams, MendsOnlyStreamsTheRuntimeCannotWrite) {
    using K = StdHandleKind;
    using F = StreamFix;
    struct Case {
        bool descriptorValid;
        K handle;
        bool attached;
        F fix;
    };
    const Case cases[] = {
        // The runtime's descriptor works: a console program, or a parent
        // that handed over pipes or files. Never touched.
        {true, K::console, true, F::keep},
        {true, K::file, true, F::keep},
        {true, K::pipe, false, F::keep},
        {true, K::none, true, F::keep},
        // Started from cmd without handles: AttachConsole gives the process
        // console handles but descriptors 0-2 stay invalid.
        {false, K::console, true, F::reopenOnConsole},
        {false, K::none, true, F::reopenOnConsole},
        // A redirect the runtime did not pick up stays a redirect.
        {false, K::file, true, F::adoptHandle},
        {false, K::pipe, true, F::adoptHandle},
        {false, K::other, false, F::adoptHandle},
        // Explorer, a shortcut: nothing to write to and nothing to mend.
        {false, K::none, false, F::keep},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(streamFix({c.descriptorValid, c.handle}, c.attached), c.fix)
            << "descriptor " << c.descriptorValid << " handle " << static_cast<int>(c.handle) << " attached "
            << c.attached;
    }
}

}  // namespace
}  // namespace kelvane
