/*
 * A check box that leaves its look to the shared paintTick and adds its own focus ring.
 */
#include "presentation/widgets/tick_box.h"

#include <QPainter>

#include "presentation/widgets/page_parts.h"

namespace kelvane {

namespace {

constexpr int kBox = 24;

}  // namespace

TickBox::TickBox(QWidget* parent) : QCheckBox(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// The extra 8 leaves 4 on each side of the box for the ring.
QSize TickBox::sizeHint() const { return {kBox + 8, kBox + 8}; }

void TickBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box(0, 0, kBox, kBox);
    // Centres the box: in a 32 by 32 widget it moves by 4 each way.
    paintTick(&painter, box.translated(rect().center() - box.center()), isChecked(), this);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(schemeColor(this, "primary"), 2));
        // The ring is inset by half its pen width, so it is not cut off.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

}  // namespace kelvane
