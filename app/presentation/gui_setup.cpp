#include "presentation/gui_setup.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kelvane {

void prepareGui() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void finishGuiSetup() {
    QGuiApplication::setApplicationName(QStringLiteral("Kelvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvane"));
    // Headless runs (tests, page renders) have no GPU context to offer.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QFontDatabase::addApplicationFont(QStringLiteral(":/kelvane/fonts/MaterialIcons-Regular.ttf"));
}

}  // namespace kelvane
