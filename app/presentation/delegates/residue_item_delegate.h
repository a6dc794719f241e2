#pragma once

#include <QStyledItemDelegate>

#include "presentation/providers/residue_provider.h"

namespace kelvane {

// Text and colours of a confidence label: "高信心" (high confidence) on the primary container …
struct ConfidenceChip {
    QString text;
    QColor background;
    QColor foreground;

    static ConfidenceChip of(ResidueConfidence confidence, const QWidget* widget);
};

// Paints one residue item as a card (tick, name over path, size over the
// confidence chip, the "更多" (More) menu, the reason, the evidence when unfolded)
// and turns clicks on it into holder calls.
class ResidueItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ResidueItemDelegate(ResidueProvider& provider, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The menu button's tooltip, "更多" (More).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the parts of a tile lie, for painting and for clicks.
    struct Geometry {
        QRect card, check, menu, title, path, reason, size, chip, evidence;
    };
    static Geometry geometry(const QRect& rect, const QFontMetrics& metrics, int evidenceLines);
    // The row's menu (copy the path, drop the item from the clean list) at `globalPos`.
    void execMenu(const QModelIndex& index, QWidget* view, const QPoint& globalPos);

signals:
    void snackBarRequested(const QString& text, int durationMs);

private:
    ResidueProvider& _provider;
};

}  // namespace kelvane
