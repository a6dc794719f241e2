#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace kelvane {

// Paints the history list: a run as a card (tick box for its restorable
// items, fold arrow, time and module, its counts) and an item as an
// indented card (tick box when it may be restored, path, method and state).
// A click on a tick box ticks; elsewhere on a run it folds or unfolds it.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit HistoryDelegate(QObject* parent = nullptr);

    // Where a row's parts lie, shared by painting and clicking.
    struct Geometry {
        QRect card;
        QRect check;
        QRect arrow;  // run rows
        QRect title;
        QRect detail;
    };
    static Geometry geometry(const QRect& row, bool isRun, const QFontMetrics& metrics);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void expandRequested(const QModelIndex& index);
};

}  // namespace kelvane
