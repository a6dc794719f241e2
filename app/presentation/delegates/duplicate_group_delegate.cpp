#include "presentation/delegates/duplicate_group_delegate.h"
#include "presentation/style/app_style.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "core/utils/file_size_formatter.h"
#include "presentation/models/duplicate_group_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/show_in_folder.h"

namespace kelvane {

namespace {

constexpr int kPad = 12;

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

struct Layout {
    QRect card, header, saving, fold, digest;
    int rowsTop = 0;
    int rowHeight = 0;
    QRect check(int row) const { return {header.left(), rowsTop + row * rowHeight + (rowHeight - 20) / 2, 20, 20}; }
    QRect path(int row) const {
        return {header.left() + 28, rowsTop + row * rowHeight, card.right() - kPad - 36 - 28 - header.left() - 28,
                rowHeight};
    }
    QRect copy(int row) const { return {card.right() - kPad - 28, rowsTop + row * rowHeight, 28, rowHeight}; }
    QRect reveal(int row) const { return copy(row).translated(-28, 0); }
};

Layout layoutOf(const QRect& rect, const QFontMetrics& metrics) {
    Layout l;
    const int line = metrics.height();
    l.card = rect.adjusted(0, 4, 0, -4);
    const QRect inner = l.card.adjusted(kPad, kPad, -kPad, -kPad);
    l.fold = QRect(inner.right() - 24, inner.top(), 24, line);
    l.saving = QRect(l.fold.left() - 8 - 160, inner.top(), 160, line);
    l.header = QRect(inner.left(), inner.top(), l.saving.left() - inner.left(), line);
    l.digest = QRect(inner.left(), inner.top() + line + 2, inner.width(), line);
    l.rowsTop = l.digest.bottom() + 6;
    l.rowHeight = line + 8;
    return l;
}

}  // namespace

DuplicateGroupDelegate::DuplicateGroupDelegate(DuplicateProvider& provider, QObject* parent)
    : QStyledItemDelegate(parent), _provider(provider) {}

QString DuplicateGroupDelegate::digestLine(const std::string& hash) {
    return QStringLiteral("SHA1 ") + QString::fromStdString(hash.substr(0, 12)) + QStringLiteral("…");
}

QSize DuplicateGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const DuplicateGroupModel*>(index.model());
    const int line = option.fontMetrics.height();
    const bool expanded = index.data(DuplicateGroupModel::ExpandedRole).toBool();
    const int rows = expanded && model ? int(model->group(index.row()).paths.size()) : 0;
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, 8 + 2 * kPad + 2 * line + 8 + rows * (line + 8)};
}

void DuplicateGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* model = qobject_cast<const DuplicateGroupModel*>(index.model());
    if (!model) return;
    const DuplicateGroup& group = model->group(index.row());
    const QWidget* view = option.widget;
    const Layout l = layoutOf(option.rect, option.fontMetrics);
    const bool expanded = index.data(DuplicateGroupModel::ExpandedRole).toBool();

    const bool focused = option.state & QStyle::State_HasFocus;
    painter->save();
    paintTileCard(painter, l.card, view, focused);

    useTitleText(painter, option.font, view);
    painter->drawText(l.header, Qt::AlignLeft | Qt::AlignVCenter,
                      appText("duplicates.groupHeader", {{QStringLiteral("n"), qint64(group.count())},
                                                         {QStringLiteral("size"), sizeText(group.size)}}));
    painter->setFont(option.font);
    painter->setPen(schemeColor(view, "primary"));
    painter->drawText(l.saving, Qt::AlignRight | Qt::AlignVCenter,
                      appText("duplicates.saving", {{QStringLiteral("size"), sizeText(group.reclaimableBytes())}}));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    AppStyle::scaleFont(mono, option.font, 0.9);
    painter->setFont(mono);
    painter->setPen(schemeColor(view, "onSurfaceVariant"));
    painter->drawText(l.digest, Qt::AlignLeft | Qt::AlignVCenter, digestLine(group.hash));

    MaterialIcon::paint(*painter, l.fold, expanded ? "expand_less" : "expand_more",
                        schemeColor(view, "onSurfaceVariant"), 20);

    if (expanded) {
        const int focusedCopy = index.data(DuplicateGroupModel::FocusedCopyRole).toInt();
        for (int row = 0; row < int(group.paths.size()); ++row) {
            if (focused && row == focusedCopy) {
                // The copy Space ticks.
                painter->setPen(Qt::NoPen);
                painter->setBrush(schemeColor(view, "secondaryContainer"));
                painter->drawRoundedRect(QRectF(l.check(row).left() - 4, l.rowsTop + row * l.rowHeight,
                                                l.copy(row).right() - l.check(row).left() + 8, l.rowHeight),
                                         6, 6);
            }
            paintTick(painter, l.check(row), _provider.isSelected(group.paths[row]), view);
            painter->setFont(option.font);
            painter->setPen(schemeColor(view, "onSurface"));
            const QRect path = l.path(row);
            painter->drawText(
                path, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(QString::fromStdString(group.paths[row]), Qt::ElideRight, path.width()));
            MaterialIcon::paint(*painter, l.reveal(row), "folder_open", schemeColor(view, "onSurfaceVariant"), 20);
            MaterialIcon::paint(*painter, l.copy(row), "content_copy", schemeColor(view, "onSurfaceVariant"), 20);
        }
    }
    painter->restore();
}

bool DuplicateGroupDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    auto* groups = qobject_cast<DuplicateGroupModel*>(model);
    if (!groups) return false;
    if (event->type() != QEvent::MouseButtonRelease) return event->type() == QEvent::MouseButtonPress;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const Layout l = layoutOf(option.rect, option.fontMetrics);
    const QPoint at = mouse->position().toPoint();
    const bool expanded = index.data(DuplicateGroupModel::ExpandedRole).toBool();
    if (at.y() < l.rowsTop) {
        model->setData(index, !expanded, DuplicateGroupModel::ExpandedRole);
        return true;
    }
    if (!expanded) return true;
    const int row = (at.y() - l.rowsTop) / l.rowHeight;
    const DuplicateGroup& group = groups->group(index.row());
    if (row < 0 || row >= int(group.paths.size())) return true;
    const std::string path = group.paths[row];
    if (l.copy(row).contains(at)) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(path));
        emit snackBarRequested(appText("page.pathCopied"), 1000);
    } else if (l.reveal(row).contains(at)) {
        if (!showInFolder(path))
            emit snackBarRequested(appText("look.showFailed", {{QStringLiteral("path"), QString::fromStdString(path)}}),
                                   4000);
    } else {
        _provider.toggle(path, !_provider.isSelected(path));
    }
    return true;
}

}  // namespace kelvane
