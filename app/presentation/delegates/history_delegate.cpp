#include "presentation/delegates/history_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "presentation/models/history_model.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"

namespace kelvane {
namespace {

constexpr int kPad = 12;
constexpr int kIndent = 36;

bool isRun(const QModelIndex& index) { return index.data(HistoryModel::KindRole).toInt() == HistoryModel::RunRow; }

}  // namespace

HistoryDelegate::HistoryDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

HistoryDelegate::Geometry HistoryDelegate::geometry(const QRect& row, bool run, const QFontMetrics& metrics) {
    Geometry g;
    const int line = metrics.height();
    g.card = row.adjusted(run ? 0 : kIndent, 3, 0, -3);
    const QRect inner = g.card.adjusted(kPad, 8, -kPad, -8);
    g.check = QRect(inner.left(), inner.center().y() - 10, 20, 20);
    g.arrow = run ? QRect(inner.right() - 24, inner.center().y() - 12, 24, 24) : QRect();
    const int left = g.check.right() + 16;
    const int right = run ? g.arrow.left() - 8 : inner.right();
    g.title = QRect(left, inner.top(), right - left, line);
    g.detail = QRect(left, inner.top() + line + 4, right - left, line);
    return g;
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, 6 + 16 + 2 * option.fontMetrics.height() + 4};
}

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const bool run = isRun(index);
    const Geometry g = geometry(option.rect, run, option.fontMetrics);
    painter->save();
    paintTileCard(painter, g.card, view);
    if (index.data(HistoryModel::RestorableRole).toBool()) {
        paintTick(painter, g.check, index.data(Qt::CheckStateRole).toInt() == Qt::Checked, view);
    } else if (!run && index.data(HistoryModel::RestoredRole).toBool()) {
        MaterialIcon::paint(*painter, g.check, "restore", schemeColor(view, "primary"), 20);
    }
    const QFont bold = useTitleText(painter, option.font, view);
    painter->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(),
                                                    run ? Qt::ElideRight : Qt::ElideMiddle, g.title.width()));
    painter->setFont(option.font);
    painter->setPen(schemeColor(view, "onSurfaceVariant"));
    painter->drawText(g.detail, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(HistoryModel::DetailRole).toString(), Qt::ElideRight,
                                                    g.detail.width()));
    if (run) {
        const bool open = index.data(HistoryModel::ExpandedRole).toBool();
        MaterialIcon::paint(*painter, g.arrow, open ? "expand_less" : "expand_more",
                            schemeColor(view, "onSurfaceVariant"), 22);
    }
    painter->restore();
}

bool HistoryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        // Presses and double clicks too, so the view never starts an edit.
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const bool run = isRun(index);
    const Geometry g = geometry(option.rect, run, option.fontMetrics);
    const QPoint at = mouse->position().toPoint();
    if (!g.card.contains(at)) return true;
    const bool onTick = g.check.adjusted(-6, -6, 6, 6).contains(at);
    if (run && !onTick) {
        emit expandRequested(index);
    } else if (index.data(HistoryModel::RestorableRole).toBool()) {
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    return true;
}

}  // namespace kelvane
