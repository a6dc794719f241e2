#pragma once

#include <QFrame>

#include "presentation/providers/scan_provider.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QStackedWidget;

namespace kelvane {

// One junk category: its tick, symbol, name, description and a status area.
class JunkCategoryTile : public QFrame {
    Q_OBJECT

public:
    explicit JunkCategoryTile(JunkCategoryType type, QWidget* parent = nullptr);
    void setState(const CategoryState& state);

signals:
    void selectionToggled(JunkCategoryType type, bool value);

private:
    JunkCategoryType _type;
    QCheckBox* _check;
    QStackedWidget* _trailing;
    QLabel* _idle;
    QProgressBar* _spinner;
    QLabel* _size;
    QLabel* _count;
    QLabel* _cleaning;
    QLabel* _error;
};

}  // namespace kelvane
