/*
 * Cuts the stored full text anew at each text change or resize, so widening the label brings text
 * back.
 */
#include "presentation/widgets/elided_label.h"

#include <QFontMetrics>

namespace kelvane {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Ignored makes layouts disregard the text's width, so a long text cannot push its neighbours
    // aside.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
    _full = text;
    setToolTip(text);
    _elide();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _elide();
}

void ElidedLabel::_elide() {
    QString line = _full;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, contentsRect().width())));
}

}  // namespace kelvane
