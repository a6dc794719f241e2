/*
 * Lays out, paints and hit-tests the two kinds of startup row, section headers and item cards. One
 * set of static rectangle functions serves painting, clicks and the tooltip, so a button reacts
 * where it is drawn. The delegate keeps no state of its own: texts, tick and enabled flag are read
 * from the model's roles on each call. A click on a card goes back through the model's setData(),
 * while the copy and group buttons leave as signals. sizeHint() adds the gap below a card and
 * cardRect() takes it off again, so the two must change together.
 */
#include "presentation/providers/localization_scope.h"
#include "presentation/delegates/startup_item_delegate.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include "presentation/models/startup_item_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/style/startup_page_style.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {
namespace {

using startup_page::color;

// Pixel sizes the rectangle functions below build on, so changing one moves the drawing and its
// hit area together.
constexpr int kPad = 12;
constexpr int kBoxSize = 22;
constexpr int kCopySize = 32;
constexpr int kButtonWidth = 84;

bool isHeader(const QModelIndex& index) {
    return index.data(StartupItemModel::KindRole).toInt() == StartupItemModel::HeaderRow;
}

// Up to `maxLines` lines of `text` in `rect`, the last one cut with an ellipsis.
void drawWrapped(QPainter* painter, const QRect& rect, const QString& text, int maxLines) {
    // Both the metrics and the layout take the painter's current font, so the caller has to set
    // the font before calling.
    const QFontMetrics metrics(painter->font());
    QTextLayout layout(text, painter->font());
    layout.beginLayout();
    int y = rect.top();
    for (int line = 0; line < maxLines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) break;
        // The width is what breaks the line; textLength() below means nothing until it is set.
        textLine.setLineWidth(rect.width());
        // Everything from this line to the end of the text, not just this line's share. Eliding
        // that remainder is what makes the ellipsis appear when text is left over after the last
        // allowed line.
        const QString part = text.mid(textLine.textStart());
        const bool last = line == maxLines - 1 || textLine.textStart() + textLine.textLength() >= text.size();
        const QString shown = last ? metrics.elidedText(part, Qt::ElideRight, rect.width())
                                   : text.mid(textLine.textStart(), textLine.textLength());
        painter->drawText(QRect(rect.left(), y, rect.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          shown);
        y += metrics.height();
        if (last) break;
    }
    layout.endLayout();
}

}  // namespace

StartupItemDelegate::StartupItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Takes the gap off the bottom: a row 100 high gives a card of 92, and the strip of 8 below it
// belongs to no card.
QRect StartupItemDelegate::cardRect(const QRect& row) { return row.adjusted(0, 0, 0, -kCardGap); }

// Centred on the card, not on the row, so the gap does not push the box down. For a row at the
// origin the box starts at x 12, y 45 - 11 = 34.
QRect StartupItemDelegate::checkBoxRect(const QRect& row) {
    const QRect card = cardRect(row);
    return {card.left() + kPad, card.center().y() - kBoxSize / 2, kBoxSize, kBoxSize};
}

// right() is the last pixel inside the rectangle, so in a row 800 wide, starting at 0, the button
// begins at 799 - 12 - 32 = 755.
QRect StartupItemDelegate::copyButtonRect(const QRect& row) {
    const QRect card = cardRect(row);
    return {card.right() - kPad - kCopySize, card.center().y() - kCopySize / 2, kCopySize, kCopySize};
}

// In a header 44 high the button is 32 high, 6 pixels in from top and bottom. In a row 800 wide it
// spans x 715 to 798.
QRect StartupItemDelegate::selectNoneRect(const QRect& row) {
    return {row.right() - kButtonWidth, row.top() + 6, kButtonWidth, row.height() - 12};
}

// Derived from the other button, so both move together: shifted left by 84 + 4, it spans 627 to
// 710 in the same row. The 4 pixels between them keep one click from hitting both.
QRect StartupItemDelegate::selectAllRect(const QRect& row) {
    return selectNoneRect(row).translated(-kButtonWidth - 4, 0);
}

QSize StartupItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, isHeader(index) ? kHeaderHeight : kCardHeight + kCardGap};
}

void StartupItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view uses one painter for its rows, so pen, brush, font and render hint must be put back
    // before the next row is painted.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (isHeader(index)) {
        _paintHeader(painter, option, index);
    } else {
        _paintCard(painter, option, index);
    }
    painter->restore();
}

void StartupItemDelegate::_paintHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    QFont title = option.font;
    title.setPixelSize(15);
    title.setBold(true);
    painter->setFont(title);
    painter->setPen(color(palette, "onSurface"));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect row = option.rect;
    // Measured with the title font, because the badge is placed right behind the title. A title
    // 100 wide puts the badge at x 4 + 100 + 10 = 114 from the row's left edge.
    const int textWidth = QFontMetrics(title).horizontalAdvance(text);
    painter->drawText(QRect(row.left() + 4, row.top(), textWidth + 2, row.height()), Qt::AlignVCenter, text);

    if (index.data(StartupItemModel::MachineWideRole).toBool()) {
        QFont small = option.font;
        small.setPixelSize(10);
        const QString badge = appText("startup.adminBadge");
        // The extra 12 leaves 6 pixels on either side of the text.
        const int badgeWidth = QFontMetrics(small).horizontalAdvance(badge) + 12;
        const QRect badgeRect(row.left() + 4 + textWidth + 10, row.center().y() - 9, badgeWidth, 18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color(palette, "errorContainer"));
        painter->drawRoundedRect(badgeRect, 6, 6);
        painter->setFont(small);
        painter->setPen(color(palette, "onErrorContainer"));
        painter->drawText(badgeRect, Qt::AlignCenter, badge);
    }

    QFont button = option.font;
    button.setPixelSize(13);
    painter->setFont(button);
    painter->setPen(color(palette, "primary"));
    painter->drawText(selectAllRect(row), Qt::AlignCenter, appText("startup.groupAll"));
    painter->drawText(selectNoneRect(row), Qt::AlignCenter, appText("startup.groupNone"));
}

void StartupItemDelegate::_paintCard(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QRect card = cardRect(option.rect);
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;

    // Keyboard focus shows in the border and the tick in the fill, so a card can show both at
    // once. The base class paints nothing here, so a state not drawn by this method stays
    // invisible.
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->setPen(focused ? QPen(color(palette, "primary"), 2) : QPen(color(palette, "outlineVariant"), 1));
    painter->setBrush(checked ? color(palette, "secondaryContainer") : color(palette, "surfaceContainerLow"));
    // Half a pixel in on each side puts the centre of the 1-pixel border on pixel centres; on
    // whole coordinates antialiasing would smear it over two pixels.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::kCardRadius, AppTheme::kCardRadius);

    MaterialIcon::paint(*painter, checkBoxRect(option.rect), checked ? "check_box" : "check_box_outline_blank",
                        checked ? color(palette, "primary") : color(palette, "onSurfaceVariant"), kBoxSize);

    const QRect copy = copyButtonRect(option.rect);
    MaterialIcon::paint(*painter, copy, "content_copy", color(palette, "onSurfaceVariant"), 18);

    // The text column runs between tick box and copy button with the padding on both sides. In a
    // row 800 wide it starts at 33 + 12 = 45 and is 755 - 12 - 45 = 698 wide.
    const int left = checkBoxRect(option.rect).right() + kPad;
    const int width = copy.left() - kPad - left;
    int y = card.top() + 10;

    QFont name = option.font;
    name.setPixelSize(14);
    name.setWeight(QFont::DemiBold);
    painter->setFont(name);
    painter->setPen(color(palette, "onSurface"));
    const QFontMetrics nameMetrics(name);
    int nameWidth = width;
    if (!index.data(StartupItemModel::EnabledRole).toBool()) {
        // A disabled item is still there; the chip says Windows skips it.
        QFont chipFont = option.font;
        chipFont.setPixelSize(11);
        const QString chip = appText("startup.disabledChip");
        const int chipWidth = QFontMetrics(chipFont).horizontalAdvance(chip) + 12;
        // The chip sits at the right end of the column, centred on the name's line. With a column
        // of 698 and a chip of 60 it starts 638 in, and the name keeps 630, which leaves 8 pixels
        // between them.
        const QRect chipRect(left + width - chipWidth, y + (nameMetrics.height() - 18) / 2, chipWidth, 18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color(palette, "surfaceContainerHighest"));
        painter->drawRoundedRect(chipRect, 6, 6);
        painter->setFont(chipFont);
        painter->setPen(color(palette, "onSurfaceVariant"));
        painter->drawText(chipRect, Qt::AlignCenter, chip);
        // Drawing the chip changed font and pen. Without this the name would come out in the
        // chip's small font; the pen now takes the dimmer colour of a disabled item.
        painter->setFont(name);
        painter->setPen(color(palette, "outline"));
        nameWidth = width - chipWidth - 8;
    }
    painter->drawText(QRect(left, y, nameWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameWidth));
    y += nameMetrics.height() + 2;

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    painter->setFont(mono);
    painter->setPen(color(palette, "onSurfaceVariant"));
    const int monoLine = QFontMetrics(mono).height();
    drawWrapped(painter, QRect(left, y, width, monoLine * 2), index.data(StartupItemModel::CommandRole).toString(), 2);
    // Two lines are reserved even when the command fills one, so the location line sits at the
    // same height on every card.
    y += monoLine * 2 + 2;

    QFont small = option.font;
    small.setPixelSize(12);
    painter->setFont(small);
    painter->setPen(color(palette, "outline"));
    const QFontMetrics smallMetrics(small);
    painter->drawText(
        QRect(left, y, width, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(index.data(StartupItemModel::LocationRole).toString(), Qt::ElideRight, width));
}

bool StartupItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        // Swallow presses and double clicks too, so the view never starts an edit.
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons are left unhandled, so the view can still act on them.
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = mouse->position().toPoint();
    if (isHeader(index)) {
        const auto source = static_cast<StartupSource>(index.data(StartupItemModel::SourceRole).toInt());
        if (selectAllRect(option.rect).contains(at)) emit sourceToggleRequested(source, true);
        if (selectNoneRect(option.rect).contains(at)) emit sourceToggleRequested(source, false);
        // The release counts as handled even when it hit neither button, because a header has
        // nothing else to click.
        return true;
    }
    // Tested before the card, since the button lies inside it; the other way round, copying a
    // command would also flip its tick.
    if (copyButtonRect(option.rect).contains(at)) {
        emit copyRequested(index.data(StartupItemModel::CommandRole).toString());
        return true;
    }
    if (cardRect(option.rect).contains(at)) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Asks the model for the opposite of the state just read. Nothing is remembered here, so
        // the card shows whatever the model reports at the next paint.
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // Also reached from the gap below the card, where the click is consumed without changing
    // anything.
    return true;
}

bool StartupItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && !isHeader(index) && copyButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), appText("startup.copyCommand"), view);
        return true;
    }
    // Everything but the copy button's tooltip goes to the base class, which handles the model's
    // own tooltips.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace kelvane
