/*
 * Lays out, paints and handles clicks for a two-line row, holding only a reference to the provider
 * that keeps the ticks. A static function works out the rectangle of each part from the row and
 * the font; painting, the tooltip and clicks call it afresh, so they agree without stored
 * positions. A left release on the menu button opens a menu, and anywhere else in the row it flips
 * the file's tick through the provider. Menu entries act later, through their own signals, so they
 * carry the file's path and not a model index.
 */
#include "presentation/delegates/large_file_delegate.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "core/utils/file_size_formatter.h"
#include "core/utils/local_time.h"
#include "presentation/models/large_file_list_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/show_in_folder.h"

namespace kelvane {

namespace {

constexpr int kPad = 12;

}  // namespace

LargeFileDelegate::LargeFileDelegate(LargeFileProvider& provider, QObject* parent)
    : QStyledItemDelegate(parent), _provider(provider) {}

// Built from both ends: tick on the left, menu and then size from the right, and the name takes
// what remains. A row 600 wide at x 0 puts the menu at 559, the size at 451 and the name at 47,
// 396 wide.
LargeFileDelegate::Geometry LargeFileDelegate::_geometry(const QRect& rect, const QFontMetrics& metrics) {
    Geometry g;
    const int line = metrics.height();
    g.card = rect.adjusted(0, 3, 0, -3);
    const QRect inner = g.card.adjusted(kPad, 8, -kPad, -8);
    g.check = QRect(inner.left(), inner.center().y() - 10, 20, 20);
    g.menu = QRect(inner.right() - 28, inner.center().y() - 14, 28, 28);
    g.size = QRect(g.menu.left() - 8 - 100, inner.top(), 100, line);
    g.date = QRect(g.size.left(), inner.top() + line + 4, 100, line);
    const int left = g.check.right() + 16;
    g.title = QRect(left, inner.top(), g.size.left() - 8 - left, line);
    g.path = QRect(left, inner.top() + line + 4, g.title.width(), line);
    return g;
}

// The sum mirrors _geometry(): 6 for the card's margins, 16 for its padding, two text lines and
// the 4 between them. With 16-pixel lines that is 58. A change to one needs the same change in the
// other.
QSize LargeFileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, 6 + 16 + 2 * option.fontMetrics.height() + 4};
}

void LargeFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const Geometry g = _geometry(option.rect, option.fontMetrics);
    const QString path = index.data(LargeFileListModel::PathRole).toString();
    painter->save();
    paintTileCard(painter, g.card, view, option.state & QStyle::State_HasFocus);
    // The tick shown comes from the model, while editorEvent() asks the provider, so SelectedRole
    // has to follow the provider for a click to flip what the user sees.
    paintTick(painter, g.check, index.data(LargeFileListModel::SelectedRole).toBool(), view);

    const QFont bold = useTitleText(painter, option.font, view);
    painter->drawText(
        g.title, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, g.title.width()));
    painter->drawText(
        g.size, Qt::AlignRight | Qt::AlignVCenter,
        QString::fromStdString(FileSizeFormatter::format(index.data(LargeFileListModel::SizeRole).toLongLong())));
    // Name and size are already drawn; this font and pen are for the path and the date.
    painter->setFont(option.font);
    painter->setPen(schemeColor(view, "onSurfaceVariant"));
    painter->drawText(g.path, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(path, Qt::ElideRight, g.path.width()));
    painter->drawText(
        g.date, Qt::AlignRight | Qt::AlignVCenter,
        QString::fromStdString(formatLocalDate(index.data(LargeFileListModel::ModifiedMsRole).toLongLong())));
    MaterialIcon::paint(*painter, g.menu, "more_vert", schemeColor(view, "onSurfaceVariant"), 20);
    painter->restore();
}

bool LargeFileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && _geometry(option.rect, option.fontMetrics).menu.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), appText("page.more"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void LargeFileDelegate::popupMenu(const QModelIndex& index, QWidget* view, const QPoint& globalPos) {
    _menu(index.data(LargeFileListModel::PathRole).toString().toStdString(), view)->popup(globalPos);
}

// The menu deletes itself on closing, so a caller must not keep the pointer. The lambdas run after
// this function has returned and therefore hold their own copy of the path. Passing this as the
// context drops the connections if the delegate is destroyed first.
QMenu* LargeFileDelegate::_menu(const std::string& path, QWidget* view) {
    // Shown with popup(), not exec(): the entries act through their own
    // signals, and the menu goes with the view if the page closes under it.
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("largeFileTileMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(appText("page.copyPath")), &QAction::triggered, this, [this, path] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(path));
        emit snackBarRequested(appText("page.pathCopied"), 1000);
    });
    addShowInFolder(menu, path, this, [this](const QString& text) { emit snackBarRequested(text, 4000); });
    connect(menu->addAction(appText("largeFiles.removeFromList")), &QAction::triggered, this,
            [this, path] { _provider.removeItem(path); });
    return menu;
}

bool LargeFileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    // A press of any button is reported as handled but does nothing; the action waits for the left
    // button's release.
    if (event->type() != QEvent::MouseButtonRelease) return event->type() == QEvent::MouseButtonPress;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const Geometry g = _geometry(option.rect, option.fontMetrics);
    const std::string path = index.data(LargeFileListModel::PathRole).toString().toStdString();
    const QPoint at = mouse->position().toPoint();
    if (g.menu.contains(at)) {
        // The menu needs a parent it can modify, while option.widget is const. Without a widget
        // the menu has no parent and opens at the cursor.
        QWidget* view = const_cast<QWidget*>(option.widget);
        QMenu* menu = _menu(path, view);
        menu->popup(view ? view->mapToGlobal(g.menu.bottomLeft()) : QCursor::pos());
    } else {
        _provider.toggle(path, !_provider.isSelected(path));
    }
    return true;
}

}  // namespace kelvane
