/*
 * Draws a list row and decides what a click on it means, with no state beyond a theme and a set of
 * labels. A chain of rectangle helpers starts from the row's rectangle and gives the card, then
 * the menu button, then the uninstall button to its left. Painting, clicks and the tooltip all go
 * through that chain, so a button reacts exactly where it is drawn. Row height and painted text
 * both come from the same list of non-empty detail lines. A click changes nothing here: it leaves
 * as a signal.
 */
#include "presentation/delegates/installed_program_delegate.h"
#include "presentation/style/app_style.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "presentation/models/installed_programs_model.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {
namespace {

constexpr int kCardMarginX = 12;
constexpr int kCardMarginY = 4;
constexpr int kPadding = 12;
constexpr int kLeadingWidth = 48;
constexpr int kMenuSize = 32;
constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 32;
// Text heights are fixed pixels, not font metrics. sizeHint() and paint() both add them up, so a
// change here moves the row height and the text together.
constexpr int kLineHeight = 18;
constexpr int kTitleHeight = 22;

}  // namespace

InstalledProgramDelegate::InstalledProgramDelegate(ThemeProvider& theme, QObject* parent)
    : QStyledItemDelegate(parent), _theme(theme) {}

// A role without data gives an invalid QVariant, whose toString() is empty, so its label is
// dropped too. sizeHint() counts these lines and paint() draws them: a row with just a version and
// a date takes two lines, with no gap for the others.
QStringList InstalledProgramDelegate::detailLines(const QModelIndex& index) const {
    QStringList lines;
    auto add = [&](const QString& label, int role) {
        const QString value = index.data(role).toString();
        if (!value.isEmpty()) lines << label + QStringLiteral(": ") + value;
    };
    add(_labels.publisher, InstalledProgramsModel::PublisherRole);
    add(_labels.version, InstalledProgramsModel::VersionRole);
    add(_labels.installLocation, InstalledProgramsModel::InstallLocationRole);
    add(_labels.installDate, InstalledProgramsModel::InstallDateRole);
    return lines;
}

QRect InstalledProgramDelegate::_cardRect(const QRect& itemRect) const {
    return itemRect.adjusted(kCardMarginX, kCardMarginY, -kCardMarginX, -kCardMarginY);
}

QFont InstalledProgramDelegate::_titleFont(const QFont& base) const {
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

// QRect::right() is the last pixel inside. A row 600 wide at x 0 has a card from 12 to 587, so
// this button starts at 587 - 6 - 32 = 549.
QRect InstalledProgramDelegate::menuButtonRect(const QRect& itemRect) const {
    const QRect card = _cardRect(itemRect);
    return {card.right() - kPadding / 2 - kMenuSize, card.center().y() - kMenuSize / 2, kMenuSize, kMenuSize};
}

// Placed from the menu button, so it follows when that one moves: with the menu at 549 it starts
// at 549 - 4 - 104 = 441.
QRect InstalledProgramDelegate::uninstallButtonRect(const QRect& itemRect) const {
    const QRect menu = menuButtonRect(itemRect);
    return {menu.left() - 4 - kButtonWidth, menu.center().y() - kButtonHeight / 2, kButtonWidth, kButtonHeight};
}

// Four detail lines give 22 + 4 * 18 = 94, plus 24 of padding and 8 of margin: 126. With no lines
// the sum is only 46, so the floor of 64 decides and the row is 72 high.
QSize InstalledProgramDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int lines = static_cast<int>(detailLines(index).size());
    const int content = kTitleHeight + lines * kLineHeight;
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, std::max(64, content + 2 * kPadding) + 2 * kCardMarginY};
}

void InstalledProgramDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // The painter is shared with the other rows, so the pen, font and hint set below have to be
    // undone by the restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = _cardRect(option.rect);
    QPainterPath shape;
    // The half-pixel inset puts a 1-pixel outline on pixel centres, which keeps it crisp and
    // inside the card.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(shape, _theme.color("surfaceContainerLow"));
    painter->setPen(option.state & QStyle::State_HasFocus
                        ? QPen(_theme.color("primary"), 2)
                        : QPen(AppStyle::withOpacity(_theme.color("outlineVariant"), 0.5), 1));
    painter->drawPath(shape);

    MaterialIcon::paint(*painter, QRectF(card.left() + kPadding, card.center().y() - 12, 24, 24), "apps",
                        _theme.color("primary"), 24);

    // Trailing: size, uninstall button, menu button.
    const QRect uninstall = uninstallButtonRect(option.rect);
    const QRect menu = menuButtonRect(option.rect);
    const QString sizeText = index.data(InstalledProgramsModel::SizeTextRole).toString();
    const QFont title = _titleFont(option.font);
    // The 12 is 8 of gap before the button and 4 of slack for the text. Measuring must use the
    // font the size is drawn in. Without a size the width is 0 and the name gets the room.
    const int sizeWidth = sizeText.isEmpty() ? 0 : QFontMetrics(title).horizontalAdvance(sizeText) + 12;
    if (!sizeText.isEmpty()) {
        painter->setFont(title);
        painter->setPen(_theme.color("onSurface"));
        painter->drawText(QRect(uninstall.left() - sizeWidth, card.top(), sizeWidth - 8, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, sizeText);
    }

    const bool canUninstall = index.data(InstalledProgramsModel::HasUninstallRole).toBool();
    QPainterPath pill;
    pill.addRoundedRect(QRectF(uninstall), kButtonHeight / 2.0, kButtonHeight / 2.0);
    const QColor onButton =
        canUninstall ? _theme.color("onSecondaryContainer") : AppStyle::withOpacity(_theme.color("onSurface"), 0.38);
    painter->fillPath(pill, canUninstall ? _theme.color("secondaryContainer")
                                         : AppStyle::withOpacity(_theme.color("onSurface"), 0.12));
    const QString uninstallText = _labels.uninstall;
    QFont buttonFont = option.font;
    buttonFont.setWeight(QFont::Medium);
    const QFontMetrics buttonMetrics(buttonFont);
    // A long label is capped at 104 - 40 = 64, so icon, gap and text take at most 18 + 6 + 64 = 88
    // and leave 8 at each end of the pill.
    const int textWidth = std::min(buttonMetrics.horizontalAdvance(uninstallText), kButtonWidth - 40);
    const int contentLeft = uninstall.center().x() - (18 + 6 + textWidth) / 2;
    MaterialIcon::paint(*painter, QRectF(contentLeft, uninstall.center().y() - 9, 18, 18), "delete", onButton, 18);
    painter->setFont(buttonFont);
    painter->setPen(onButton);
    painter->drawText(QRect(contentLeft + 24, uninstall.top(), textWidth + 2, uninstall.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      buttonMetrics.elidedText(uninstallText, Qt::ElideRight, textWidth + 2));
    MaterialIcon::paint(*painter, QRectF(menu), "more_vert", _theme.color("onSurfaceVariant"), 20);

    // Name and details between the icon and the trailing part.
    const int textLeft = card.left() + kPadding + kLeadingWidth - 8;
    const int textRight = uninstall.left() - sizeWidth - 8;
    // In a narrow row the trailing parts can reach past the text's left edge; the clamp turns that
    // negative width into 0.
    const int textWidth2 = std::max(0, textRight - textLeft);
    const QStringList lines = detailLines(index);
    // Has to be the same sum as the content height in sizeHint(), or the centred block would no
    // longer fit the card.
    const int blockHeight = kTitleHeight + static_cast<int>(lines.size()) * kLineHeight;
    int y = card.center().y() - blockHeight / 2;
    painter->setFont(title);
    painter->setPen(_theme.color("onSurface"));
    painter->drawText(QRect(textLeft, y, textWidth2, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(index.data(InstalledProgramsModel::NameRole).toString(),
                                                     Qt::ElideRight, textWidth2));
    y += kTitleHeight;
    QFont detailFont = option.font;
    AppStyle::scaleFont(detailFont, option.font, 0.9);
    const QFontMetrics detailMetrics(detailFont);
    painter->setFont(detailFont);
    painter->setPen(_theme.color("onSurfaceVariant"));
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth2, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          detailMetrics.elidedText(line, Qt::ElideRight, textWidth2));
        y += kLineHeight;
    }
    painter->restore();
}

bool InstalledProgramDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) {
    // The cast below holds only for mouse events, so the type is tested first. Returning false,
    // here and for clicks beside the buttons, leaves the event to the view.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint pos = mouse->position().toPoint();
    if (menuButtonRect(option.rect).contains(pos)) {
        emit menuRequested(index, mouse->globalPosition().toPoint());
        return true;
    }
    if (uninstallButtonRect(option.rect).contains(pos)) {
        // Without an uninstall entry the button is painted faded. A click on it is still consumed,
        // but no signal goes out.
        if (index.data(InstalledProgramsModel::HasUninstallRole).toBool()) emit uninstallRequested(index);
        return true;
    }
    return false;
}

bool InstalledProgramDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && menuButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), _labels.more, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace kelvane
