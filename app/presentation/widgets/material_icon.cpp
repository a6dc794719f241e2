/*
 * Turns symbol names into characters of an icon font and draws them as text. Every route starts at
 * text(), which looks the name up in a fixed table, and draws in the font from font(), which loads
 * the font file once. Painters and labels use the character directly, while icons and pixmaps go
 * through SymbolEngine. An unknown name becomes an empty string, so callers need no check of their
 * own.
 */
#include "presentation/widgets/material_icon.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

#include "core/utils/logger.h"

namespace kelvane::MaterialIcon {
namespace {

// A row of the lookup table. The code is a single UTF-16 unit, as text() builds its string from
// one QChar: a symbol above 0xffff would need a surrogate pair and does not fit here.
struct Symbol {
    QLatin1StringView name;
    char16_t code;
};

// Code points of the symbols the window uses (the font's own table).
constexpr std::array kSymbols = {
    Symbol{QLatin1StringView("app_registration"), 0xef40},
    Symbol{QLatin1StringView("apps"), 0xe5c3},
    Symbol{QLatin1StringView("arrow_upward"), 0xe5d8},
    Symbol{QLatin1StringView("brightness_auto"), 0xe1ab},
    Symbol{QLatin1StringView("check"), 0xe5ca},
    Symbol{QLatin1StringView("check_box"), 0xe834},
    Symbol{QLatin1StringView("check_box_outline_blank"), 0xe835},
    Symbol{QLatin1StringView("check_circle"), 0xe86c},
    Symbol{QLatin1StringView("chevron_right"), 0xe5cc},
    Symbol{QLatin1StringView("cleaning_services"), 0xf0ff},
    Symbol{QLatin1StringView("content_copy"), 0xe14d},
    Symbol{QLatin1StringView("dark_mode"), 0xe51c},
    Symbol{QLatin1StringView("delete"), 0xe872},
    Symbol{QLatin1StringView("delete_sweep"), 0xe16c},
    Symbol{QLatin1StringView("description"), 0xe873},
    Symbol{QLatin1StringView("deselect"), 0xebb6},
    Symbol{QLatin1StringView("dns"), 0xe875},
    Symbol{QLatin1StringView("error"), 0xe000},
    Symbol{QLatin1StringView("expand_less"), 0xe5ce},
    Symbol{QLatin1StringView("expand_more"), 0xe5cf},
    Symbol{QLatin1StringView("file_copy"), 0xe173},
    Symbol{QLatin1StringView("filter_list"), 0xe152},
    Symbol{QLatin1StringView("find_in_page"), 0xe880},
    Symbol{QLatin1StringView("folder"), 0xe2c7},
    Symbol{QLatin1StringView("folder_open"), 0xe2c8},
    Symbol{QLatin1StringView("folder_zip"), 0xeb2c},
    Symbol{QLatin1StringView("history"), 0xe889},
    Symbol{QLatin1StringView("home"), 0xe88a},
    Symbol{QLatin1StringView("image"), 0xe3f4},
    Symbol{QLatin1StringView("insert_drive_file"), 0xe24d},
    Symbol{QLatin1StringView("inventory_2"), 0xe1a1},
    Symbol{QLatin1StringView("light_mode"), 0xe518},
    Symbol{QLatin1StringView("more_vert"), 0xe5d4},
    Symbol{QLatin1StringView("pie_chart"), 0xe6c4},
    Symbol{QLatin1StringView("pie_chart_outline"), 0xf044},
    Symbol{QLatin1StringView("play_arrow"), 0xe037},
    Symbol{QLatin1StringView("power_settings_new"), 0xe8ac},
    Symbol{QLatin1StringView("public"), 0xe80b},
    Symbol{QLatin1StringView("refresh"), 0xe5d5},
    Symbol{QLatin1StringView("restore"), 0xe8b3},
    Symbol{QLatin1StringView("search"), 0xe8b6},
    Symbol{QLatin1StringView("select_all"), 0xe162},
    Symbol{QLatin1StringView("settings"), 0xe8b8},
    Symbol{QLatin1StringView("sort"), 0xe164},
    Symbol{QLatin1StringView("stop"), 0xe047},
    Symbol{QLatin1StringView("terminal"), 0xeb8e},
    Symbol{QLatin1StringView("warning"), 0xe002},
};

// `symbol` is the character itself, not its name. The painter's font and pen are put back
// afterwards, so a delegate can go on drawing with its own.
void drawSymbol(QPainter& painter, const QRectF& box, const QString& symbol, const QColor& color, int pixelSize) {
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, symbol);
    painter.restore();
}

// Draws its symbol at the size asked for, so neither a widget's icon size
// nor the screen's pixel ratio scales a finished pixmap.
class SymbolEngine : public QIconEngine {
public:
    // The colour is fixed for the life of the icon: after a change of theme a new icon has to be
    // made, as setLeadingIcon() does.
    SymbolEngine(QString text, const QColor& color) : _text(std::move(text)), _color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The shorter side sets the font size, so the symbol fits both ways: in a box of 24 by 16
        // it is drawn at 16 pixels, centred.
        drawSymbol(*painter, rect, _text, colorFor(mode), std::min(rect.width(), rect.height()));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap image(size);
        // A new pixmap has undefined content; without the fill the symbol would stand on whatever
        // was there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawSymbol(painter, QRectF(QPointF(0, 0), size), _text, colorFor(mode), std::min(size.width(), size.height()));
        return image;
    }

    // QIcon asks for a copy when it detaches and owns what it gets.
    QIconEngine* clone() const override { return new SymbolEngine(*this); }

private:
    // A disabled symbol takes the palette's disabled text colour, as the
    // label beside it does.
    QColor colorFor(QIcon::Mode mode) const {
        // Read from the palette at each drawing, so the disabled colour follows a change of theme
        // while _color does not.
        return mode == QIcon::Disabled ? QGuiApplication::palette().color(QPalette::Disabled, QPalette::ButtonText)
                                       : _color;
    }

    QString _text;
    QColor _color;
};

}  // namespace

QFont font(int pixelSize) {
    // Runs at the first call only. The font database needs the application object, so no static
    // initialiser may call this.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/kelvane/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // If the font file could not be loaded, the list of families is empty and the name of an
        // installed font is tried instead.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    QFont result(family);
    // In pixels, not points, as callers give the size of the box to fill.
    result.setPixelSize(pixelSize);
    return result;
}

// The name must match exactly, case included: "folder" gives the one character 0xe2c7, "Folder"
// gives an empty string and a warning.
QString text(QAnyStringView name) {
    const auto found = std::find_if(kSymbols.begin(), kSymbols.end(),
                                    [name](const Symbol& symbol) { return QAnyStringView::equal(name, symbol.name); });
    if (found != kSymbols.end()) return QString(QChar(found->code));
    if (name.isEmpty()) return QString();  // no icon asked for
    // Nothing is drawn for it; said once, as a delegate asks at every paint.
    static QSet<QString> told;
    // An owned copy, as the view may point to text that is gone after the call while the set lives
    // on.
    const QString missing = name.toString();
    if (!told.contains(missing)) {
        told.insert(missing);
        AppLogger::warn("no icon named " + missing.toStdString(), "MaterialIcon");
    }
    return QString();
}

void paint(QPainter& painter, const QRectF& box, QAnyStringView name, const QColor& color, int pixelSize) {
    drawSymbol(painter, box, text(name), color, pixelSize);
}

QIcon icon(QAnyStringView name, const QColor& color) { return QIcon(new SymbolEngine(text(name), color)); }

// Takes the way through icon(), so a pixmap and an icon of the same name are drawn by the same
// engine.
QPixmap pixmap(QAnyStringView name, const QColor& color, int pixelSize) { return icon(name, color).pixmap(pixelSize); }

QLabel* label(QAnyStringView name, int pixelSize, QWidget* parent) {
    auto* result = new QLabel(text(name), parent);
    result->setFont(font(pixelSize));
    result->setAlignment(Qt::AlignCenter);
    return result;
}

void setLeadingIcon(QLineEdit* edit, QAnyStringView name, const QColor& color, const QString& actionName) {
    // actions() returns a list of its own, so deleting while walking it does no harm to the loop.
    // Deleting an action also takes it off the field; otherwise each call would add one more
    // symbol.
    for (QAction* action : edit->actions()) {
        if (action->objectName() == actionName) delete action;
    }
    QAction* leading = edit->addAction(icon(name, color), QLineEdit::LeadingPosition);
    // The name is what the next call finds the action by.
    leading->setObjectName(actionName);
}

}  // namespace kelvane::MaterialIcon
