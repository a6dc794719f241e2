#pragma once

#include <QStyledItemDelegate>
#include <string>

class QMenu;

#include "presentation/providers/large_file_provider.h"

namespace kelvane {

// Paints one found file as a card (tick, name over path, size over date, the
// "更多" (More) menu) and turns clicks on it into holder calls.
class LargeFileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    LargeFileDelegate(LargeFileProvider& provider, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The menu button's tooltip, "更多" (More).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The row's menu (copy the path, drop the file from the list) at `globalPos`.
    void popupMenu(const QModelIndex& index, QWidget* view, const QPoint& globalPos);

signals:
    void snackBarRequested(const QString& text, int durationMs);

private:
    struct Geometry {
        QRect card, check, title, path, size, date, menu;
    };
    static Geometry _geometry(const QRect& rect, const QFontMetrics& metrics);
    QMenu* _menu(const std::string& path, QWidget* view);

    LargeFileProvider& _provider;
};

}  // namespace kelvane
