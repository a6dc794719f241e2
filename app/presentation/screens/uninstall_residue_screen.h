#pragma once

#include <QWidget>
#include <array>

#include "presentation/providers/residue_provider.h"

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kelvane {

class ReportBanner;
class ResidueListModel;

// Residue found by the three scanners, one tab per kind, with ticks, order,
// per-item menu and the confirmed clean. Rebuilds from the holder.
class UninstallResidueScreen : public QWidget {
    Q_OBJECT

public:
    explicit UninstallResidueScreen(ResidueProvider& provider, QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    struct KindList {
        ResidueListModel* model = nullptr;
        QStackedWidget* stack = nullptr;  // the "nothing found" text or the list
        QLabel* none = nullptr;
        QPushButton* all = nullptr;
        QPushButton* nothing = nullptr;
        QComboBox* sort = nullptr;
        QListView* view = nullptr;
    };

    QWidget* _buildKindList(ResidueKind kind);
    void _refresh();
    void _confirmAndClean();

    ResidueProvider& _provider;
    QLabel* _title;
    QLabel* _idleHint;
    QPushButton* _idleScan;
    QPushButton* _scanButton;
    QPushButton* _cleanButton;
    QPushButton* _stopButton;
    QTabBar* _tabs;
    QStackedWidget* _body;
    QLabel* _loadingText;
    QLabel* _errorText;
    QLabel* _summaryMain;
    QLabel* _summaryConfidence;
    QLabel* _summarySelected;
    ReportBanner* _report;
    QStackedWidget* _kindPages;
    std::array<KindList, 3> _lists;
};

}  // namespace kelvane
