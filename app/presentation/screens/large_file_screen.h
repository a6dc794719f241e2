#pragma once

#include <QWidget>

#include "presentation/providers/large_file_provider.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace kelvane {

class LargeFileListModel;
class ReportBanner;
class SizeChips;

// One root, an optional extension list and a size threshold; the files found
// arrive in a list the user ticks and sends to the Recycle Bin. Only the two
// text fields are the page's own; everything else comes from the holder.
class LargeFileScreen : public QWidget {
    Q_OBJECT

public:
    explicit LargeFileScreen(LargeFileProvider& provider, QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

private:
    void _startSearch();
    void _confirmAndClean();
    void _refresh();

    LargeFileProvider& _provider;
    LargeFileListModel* _model;
    QPushButton* _scanButton;
    QPushButton* _cleanButton;
    QFrame* _filter;
    QLineEdit* _root;
    QLineEdit* _extensions;
    SizeChips* _chips;
    QProgressBar* _spinner;
    QLabel* _statusLine;
    QLabel* _selected;
    ReportBanner* _report;
    QStackedWidget* _results;
    QLabel* _emptyText;
    QComboBox* _sort;
    QListView* _list;
};

}  // namespace kelvane
