/*
 * Paints a named icon in a fixed square, looking its colour role up at each paint, so a repaint is
 * enough to pick up a new scheme.
 */
#include "presentation/widgets/icon_label.h"

#include <QPainter>

#include "presentation/style/app_style.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {

IconLabel::IconLabel(const QString& name, int size, const QString& colorRole, QWidget* parent)
    : QWidget(parent), _name(name), _size(size), _colorRole(colorRole) {
    setFixedSize(size, size);
    // Clicks go through to the widget beneath, so an icon placed on a clickable parent does not
    // block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconLabel::setName(const QString& name) {
    if (name == _name) return;
    _name = name;
    update();
}

void IconLabel::setColorRole(const QString& role) {
    if (role == _colorRole) return;
    _colorRole = role;
    update();
}

void IconLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    MaterialIcon::paint(painter, rect(), _name, AppStyle::color(_colorRole), _size);
}

}  // namespace kelvane
