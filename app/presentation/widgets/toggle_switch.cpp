/*
 * Paints a two-state switch on top of QAbstractButton, which supplies the checked state, the
 * clicks and the keyboard handling.
 */
#include "presentation/widgets/toggle_switch.h"

#include <QPainter>

#include "presentation/style/app_style.h"

namespace kelvane {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    // Inset by half the 2 px pen so that the outline is not cut off.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(on ? Qt::NoPen : QPen(AppStyle::color(QStringLiteral("outline")), 2));
    p.setBrush(AppStyle::color(on ? QStringLiteral("primary") : QStringLiteral("surfaceContainerHighest")));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // At 52 × 32 the handle is 24 px from x = 24 when on, and 16 px from x = 8 when off; pressing
    // the switch while off enlarges it to 24.
    const double size = on || isDown() ? 24 : 16;
    const double x = on ? width() - size - 4 : 8;
    p.setPen(Qt::NoPen);
    p.setBrush(AppStyle::color(on ? QStringLiteral("onPrimary") : QStringLiteral("outline")));
    p.drawEllipse(QRectF(x, (height() - size) / 2, size, size));
}

}  // namespace kelvane
