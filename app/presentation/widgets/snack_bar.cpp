/*
 * Shows a short message over the lower edge of its parent and hides it again with a single-shot
 * timer. showMessage() sets the text, sizes and places the label, then starts the timer; an event
 * filter on the parent moves a visible message when the window is resized.
 */
#include "presentation/widgets/snack_bar.h"

#include <QEvent>
#include <QPainter>

#include "presentation/style/app_style.h"

namespace kelvane {

SnackBar::SnackBar(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("snackBar"));
    setContentsMargins(16, 14, 16, 14);
    setFont(AppStyle::uiFont(14));
    hide();
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
}

void SnackBar::showMessage(const QString& text, int durationMs) {
    setText(text);
    adjustSize();
    // Must follow adjustSize(), because the position is worked out from the new size.
    _place();
    show();
    raise();
    // Starting a running timer restarts it, so a new message gets its full time. Zero or a
    // negative duration becomes 1000 ms.
    _timer.start(durationMs > 0 ? durationMs : 1000);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize && isVisible()) _place();
    return QLabel::eventFilter(watched, event);
}

void SnackBar::_place() {
    const QWidget* host = parentWidget();
    move((host->width() - width()) / 2, host->height() - height() - 24);
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppStyle::color(QStringLiteral("inverseSurface")));
    p.drawRoundedRect(QRectF(rect()), 4, 4);
    p.setPen(AppStyle::color(QStringLiteral("inverseOnSurface")));
    p.setFont(font());
    p.drawText(contentsRect(), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace kelvane
