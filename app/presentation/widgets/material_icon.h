#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QLineEdit;
class QPainter;
class QRectF;
class QWidget;

namespace kelvane {

// Symbols of the Material Icons font built into the program, so icons look
// the same on every machine and take the theme's colours. A symbol goes by
// the font's own name ("folder", "check_circle"); a name the table lacks
// draws nothing.
namespace MaterialIcon {

// The font at `pixelSize`, and the one character of symbol `name` in it.
QFont font(int pixelSize);
QString text(QAnyStringView name);

// The symbol drawn in `color`, centred on `box`.
void paint(QPainter& painter, const QRectF& box, QAnyStringView name, const QColor& color, int pixelSize);

// An icon drawn at whatever size the widget asks for, so it stays sharp at
// any device pixel ratio; disabled, it takes the palette's disabled text colour.
QIcon icon(QAnyStringView name, const QColor& color);
QPixmap pixmap(QAnyStringView name, const QColor& color, int pixelSize);

// A label showing the symbol as text, so the style sheet and palette colour
// it like any other label.
QLabel* label(QAnyStringView name, int pixelSize, QWidget* parent = nullptr);

// The symbol at the front of `edit` as the action `actionName`, in place of
// the one drawn in the colour of an earlier theme.
void setLeadingIcon(QLineEdit* edit, QAnyStringView name, const QColor& color, const QString& actionName);

}  // namespace MaterialIcon
}  // namespace kelvane
