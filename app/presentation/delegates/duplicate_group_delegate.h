#pragma once

#include <QStyledItemDelegate>

#include "presentation/providers/duplicate_provider.h"

namespace kelvane {

// Paints one group of identical files as a card (header, digest, one row per
// path with tick and copy button) and turns clicks into holder calls; a click
// on the header folds or unfolds the card.
class DuplicateGroupDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    DuplicateGroupDelegate(DuplicateProvider& provider, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // "SHA1 " and the first 12 digits of the digest, then "…".
    static QString digestLine(const std::string& hash);

signals:
    void snackBarRequested(const QString& text, int durationMs);

private:
    DuplicateProvider& _provider;
};

}  // namespace kelvane
