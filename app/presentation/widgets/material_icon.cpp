#include "presentation/widgets/material_icon.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

namespace kelvane::MaterialIcon {
namespace {

QFont iconFont(int size) {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/kelvane/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(size);
    return font;
}

}  // namespace

void paint(QPainter& painter, const QRectF& box, char16_t glyph, const QColor& color, int size) {
    painter.save();
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

QPixmap pixmap(char16_t glyph, const QColor& color, int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap image(QSize(size, size) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size, size), glyph, color, size);
    return image;
}

QIcon icon(char16_t glyph, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(pixmap(glyph, color, size), QIcon::Normal);
    QColor disabled = color;
    disabled.setAlphaF(0.38);
    result.addPixmap(pixmap(glyph, disabled, size), QIcon::Disabled);
    return result;
}

}  // namespace kelvane::MaterialIcon
