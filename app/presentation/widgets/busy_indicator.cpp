/*
 * Draws a three-quarter ring that turns while the widget is shown: showing starts the timer, each
 * timeout advances the angle and asks for a repaint, and hiding stops it.
 */
#include "presentation/widgets/busy_indicator.h"

#include <QPainter>

namespace kelvane {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(kDiameter, kDiameter);
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // Sixty steps of 6 degrees, 16 ms apart, make one turn in about a second; the modulo takes
        // 354 back to 0.
        _angle = (_angle + 6) % 360;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = width() / 10.0;
    painter.setPen(QPen(palette().color(QPalette::Highlight), stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // drawArc counts in sixteenths of a degree, counter-clockwise, so the minus sign turns the
    // ring clockwise.
    painter.drawArc(box, -_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent*) { _timer.start(); }

void BusyIndicator::hideEvent(QHideEvent*) { _timer.stop(); }

}  // namespace kelvane
