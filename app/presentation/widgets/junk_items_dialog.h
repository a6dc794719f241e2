#pragma once

#include <QDialog>

#include "presentation/providers/scan_provider.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace kelvane {

class JunkItemModel;

// What a junk category will delete, before it does: each file with its size
// and time, largest first; a row's path can be copied or shown in its folder
// (by its menu, or the buttons under the list for the keyboard).
class JunkItemsDialog : public QDialog {
    Q_OBJECT

public:
    JunkItemsDialog(const CategoryState& category, QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    QString _currentPath() const;
    void _copy(const QString& path);
    void _show(const QString& path);

    JunkCategoryType _type;
    JunkItemModel* _model;
    QLabel* _empty;
    QTreeView* _view;
    QPushButton* _copyButton;
    QPushButton* _showButton;
    QPushButton* _close;
};

}  // namespace kelvane
