#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace kelvane {

// Glyphs of the Material Icons font built into the program, so icons look
// the same on every machine and take the theme's colours.
namespace MaterialIcon {

inline constexpr char16_t folder = 0xE2C7;
inline constexpr char16_t file = 0xE24D;
inline constexpr char16_t pieChart = 0xE6C4;
inline constexpr char16_t play = 0xE037;
inline constexpr char16_t stop = 0xE047;
inline constexpr char16_t arrowUp = 0xE5D8;
inline constexpr char16_t home = 0xE88A;
inline constexpr char16_t chevronRight = 0xE5CC;
inline constexpr char16_t error = 0xE000;
inline constexpr char16_t refresh = 0xE5D5;
inline constexpr char16_t search = 0xE8B6;
inline constexpr char16_t deleteIcon = 0xE872;
inline constexpr char16_t moreVert = 0xE5D4;
inline constexpr char16_t apps = 0xE5C3;

QPixmap pixmap(char16_t glyph, const QColor& color, int size);
QIcon icon(char16_t glyph, const QColor& color, int size = 18);
void paint(QPainter& painter, const QRectF& box, char16_t glyph, const QColor& color, int size);

}  // namespace MaterialIcon
}  // namespace kelvane
