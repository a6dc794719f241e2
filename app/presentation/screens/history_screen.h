#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QModelIndex;
class QPoint;
class QPushButton;

namespace kelvane {

class BusyIndicator;
class HistoryDelegate;
class HistoryModel;
class HistoryProvider;
class ReportBanner;
struct ResultList;

// The history page: every removal, newest first; unfold a run to see its
// items, tick what may come back and restore it after a confirmation. Keeps
// no state of its own: everything comes from the holder, every action is a
// call on it.
class HistoryScreen : public QWidget {
    Q_OBJECT

public:
    explicit HistoryScreen(HistoryProvider& provider, QWidget* parent = nullptr);
    ~HistoryScreen() override;

    HistoryModel& model() const { return *_model; }

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _sync();
    void _retranslate();
    void _confirmAndRestore();
    // An item's menu: show in folder where the file or folder is now to be
    // found.
    void _showMenu(const QModelIndex& index, const QPoint& globalPos);

    HistoryProvider& _provider;
    HistoryModel* _model = nullptr;
    HistoryDelegate* _delegate = nullptr;
    QLabel* _title = nullptr;
    QPushButton* _restore = nullptr;
    QPushButton* _refresh = nullptr;
    QPushButton* _stop = nullptr;  // shown while a restore runs
    BusyIndicator* _busy = nullptr;
    QLabel* _status = nullptr;
    QWidget* _statusRow = nullptr;
    ReportBanner* _banner = nullptr;
    std::unique_ptr<ResultList> _results;
};

}  // namespace kelvane
