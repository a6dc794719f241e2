#pragma once

#include <QFrame>

#include "presentation/providers/scan_provider.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kelvane {

// One junk category: its tick, symbol, name, description and a status area.
class JunkCategoryTile : public QFrame {
    Q_OBJECT

public:
    explicit JunkCategoryTile(JunkCategoryType type, QWidget* parent = nullptr);
    // `locked`: a clean runs, and the tick must stay as it was when it began.
    // The page sets the state again after a language change.
    void setState(const CategoryState& state, bool locked);

signals:
    void selectionToggled(JunkCategoryType type, bool value);
    // The user asked to see what the category found.
    void itemsRequested(JunkCategoryType type);

protected:
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void _retranslate();

    JunkCategoryType _type;
    QCheckBox* _check;
    QLabel* _name;
    QLabel* _description;
    QStackedWidget* _trailing;
    QLabel* _idle;
    QLabel* _scanning;
    QLabel* _size;
    QLabel* _count;
    QLabel* _cleaning;
    QLabel* _error;
    QPushButton* _items;
};

}  // namespace kelvane
