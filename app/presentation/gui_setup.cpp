#include "presentation/gui_setup.h"

#include <QApplication>

#include "presentation/style/app_style.h"

namespace kelvane {

void prepareGui() {
    // Fractional scale factors as they are: a 150 % monitor draws at 1.5,
    // not rounded to 2.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void finishGuiSetup(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setOrganizationName(QStringLiteral("Kelvane"));
    AppStyle::install(app);
}

}  // namespace kelvane
