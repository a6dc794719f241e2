#pragma once

#include <QRect>
#include <QStyledItemDelegate>

#include "domain/entities/startup_source.h"

namespace kelvane {

// Paints the startup list: a section header (title, "需管理员" (admin needed) badge on
// machine-wide sources, select-all/none buttons) or an item card (tick box,
// name, command in monospace, location line, copy button). Clicks become
// requests; the page decides what they do.
class StartupItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 44;
    static constexpr int kCardHeight = 92;
    static constexpr int kCardGap = 8;

    explicit StartupItemDelegate(QObject* parent = nullptr);

    // Hit areas within a row's rectangle, shared by painting and clicking.
    static QRect checkBoxRect(const QRect& row);
    static QRect copyButtonRect(const QRect& row);
    static QRect cardRect(const QRect& row);
    static QRect selectAllRect(const QRect& row);
    static QRect selectNoneRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void sourceToggleRequested(kelvane::StartupSource source, bool value);
    void copyRequested(const QString& command);

private:
    void _paintHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void _paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace kelvane
