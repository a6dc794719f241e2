#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QModelIndex;
class QPoint;
class QListView;
class QPushButton;
class QStackedWidget;
class QFrame;

namespace kelvane {

class StartupItemDelegate;
class StartupItemModel;
class StartupProvider;

// The startup items page: scan, review by source, tick, disable or enable
// (the item stays, Windows is told whether to run it), and delete after a
// confirmation. Keeps no state of its own: everything it shows comes from the
// holder, and every action is a call on it.
class StartupManagerScreen : public QWidget {
    Q_OBJECT

public:
    explicit StartupManagerScreen(StartupProvider& provider, QWidget* parent = nullptr);

    StartupItemModel& model() const { return *_model; }

signals:
    // The window shows the snack bar; the page only asks for it.
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _sync();
    void _confirmAndRemove();
    void _copyCommand(const QString& command);
    // An item's menu: copy its command, and show the file it runs when that
    // file is on disk.
    void _showMenu(const QModelIndex& index, const QPoint& globalPos);
    QWidget* _buildIdleHint();
    QWidget* _buildLoading();
    QWidget* _buildErrorView();
    QWidget* _buildScannedView();

    StartupProvider& _provider;
    StartupItemModel* _model = nullptr;
    StartupItemDelegate* _delegate = nullptr;
    QPushButton* _scanButton = nullptr;
    QPushButton* _disableButton = nullptr;
    QPushButton* _enableButton = nullptr;
    QPushButton* _deleteButton = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _idleHint = nullptr;
    QWidget* _loading = nullptr;
    QLabel* _loadingText = nullptr;
    QWidget* _errorView = nullptr;
    QLabel* _errorText = nullptr;
    QWidget* _scannedView = nullptr;
    QLabel* _emptyText = nullptr;
    QFrame* _summaryCard = nullptr;
    QLabel* _summaryText = nullptr;
    QLabel* _selectedText = nullptr;
    QFrame* _reportBanner = nullptr;
    QLabel* _reportText = nullptr;
    QListView* _list = nullptr;
};

}  // namespace kelvane
