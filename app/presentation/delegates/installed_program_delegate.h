#pragma once

#include <QStyledItemDelegate>

namespace kelvane {

class ThemeProvider;

// Paints one installed program as a card: icon, name, the detail lines it
// has, its size, an uninstall button and a menu button. The buttons are
// painted, not widgets, so a long list stays one cheap view; clicks on them
// come out as signals.
class InstalledProgramDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    struct Labels {
        QString publisher;
        QString version;
        QString installLocation;
        QString installDate;
        QString uninstall;
        QString more;  // the menu button's tooltip
    };

    InstalledProgramDelegate(ThemeProvider& theme, QObject* parent = nullptr);
    void setLabels(Labels labels) { _labels = std::move(labels); }

    // The detail lines of a row, in their fixed order, only those with a value.
    QStringList detailLines(const QModelIndex& index) const;
    QRect uninstallButtonRect(const QRect& itemRect) const;
    QRect menuButtonRect(const QRect& itemRect) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void uninstallRequested(const QModelIndex& index);
    void menuRequested(const QModelIndex& index, const QPoint& globalPos);

private:
    QRect _cardRect(const QRect& itemRect) const;
    QFont _titleFont(const QFont& base) const;

    ThemeProvider& _theme;
    Labels _labels;
};

}  // namespace kelvane
