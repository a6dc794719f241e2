#pragma once

#include <QWidget>
#include <vector>

#include "presentation/providers/scan_provider.h"

class QFrame;
class QLabel;
class QPushButton;

namespace kelvane {

class FailureList;
class JunkCategoryTile;

// The reclaimable total with scan and clean, one tile per category and,
// after a clean, the report card. Rebuilds from the holder on every change.
class JunkCleanScreen : public QWidget {
    Q_OBJECT

public:
    explicit JunkCleanScreen(ScanProvider& provider, QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    void _refresh();
    void _confirmAndClean();
    void _showItems(JunkCategoryType type);

    ScanProvider& _provider;
    QWidget* _scroll;
    QLabel* _title;
    QLabel* _categoriesHeading;
    QLabel* _reportTitle;
    QLabel* _summaryTitle;
    QLabel* _summaryValue;
    QPushButton* _scanButton;
    QPushButton* _cleanButton;
    QPushButton* _stopButton;
    std::vector<JunkCategoryTile*> _tiles;
    QFrame* _report;
    QLabel* _reportText;
    QLabel* _reportIcon;
    FailureList* _failures;
};

}  // namespace kelvane
