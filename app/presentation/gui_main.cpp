#include <QApplication>
#include <QTimer>
#include <exception>
#include <iostream>

#include "core/utils/logger.h"
#include "platform/system/environment.h"
#include "presentation/gui_setup.h"
#include "presentation/kelvane_app.h"
#include "windowed_mode.h"

namespace kelvane {

int runWindowedMode(const std::vector<std::string>&) {
    // The window takes no arguments of its own; Qt's (-platform and so on)
    // are not honoured either, so a stray word never changes how it runs.
    static int argc = 1;
    static char name[] = "kelvane";
    static char* argv[] = {name, nullptr};
    prepareGui();
    QApplication app(argc, argv);
    finishGuiSetup(app);
    try {
        KelvaneApp root(AppEnvironment::system());
        // For the start-up check under Xvfb: close once the first frame is on
        // screen. Not a user option; the command line is the console's.
        if (platform::getEnv("KELVANE_EXIT_AFTER_FIRST_FRAME").value_or("") == "1") {
            QObject::connect(&root, &KelvaneApp::firstFrameDrawnChanged, &app,
                             [] { QTimer::singleShot(0, qApp, &QApplication::quit); });
        }
        root.show();
        return app.exec();
    } catch (const std::exception& e) {
        AppLogger::error("window failed", std::string(e.what()), "KelvaneApp");
        std::cerr << "kelvane: the window could not start: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace kelvane
