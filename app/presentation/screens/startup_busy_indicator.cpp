/*
 * Draws a three-quarter ring and turns it 6 degrees per timer tick, about one turn a second, with
 * the timer running only between show and hide.
 */
#include "presentation/screens/startup_busy_indicator.h"

#include <QPainter>

#include "presentation/screens/startup_page_style.h"

namespace kelvane {

StartupBusyIndicator::StartupBusyIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(40, 40);
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 6) % 360;
        update();
    });
}

void StartupBusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(startup_page::color(palette(), "primary"), 4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Qt counts arc angles counter-clockwise in sixteenths of a degree, so the negative start
    // turns the ring clockwise: _angle 6 starts at -96.
    painter.drawArc(ring, -_angle * 16, 270 * 16);
}

void StartupBusyIndicator::showEvent(QShowEvent*) { _timer.start(); }

void StartupBusyIndicator::hideEvent(QHideEvent*) { _timer.stop(); }

}  // namespace kelvane
