#pragma once

#include <QWidget>

#include "presentation/providers/large_file_provider.h"
#include "presentation/widgets/page_parts.h"

class QComboBox;
class QLineEdit;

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

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    void _startSearch();
    void _refresh();
    // The threshold and extensions searched for, as the status line shows them.
    QString _filterText() const;

    LargeFileProvider& _provider;
    LargeFileListModel* _model;
    TitleBar _title;
    QFrame* _filter;
    QLineEdit* _root;
    QLineEdit* _extensions;
    SizeChips* _chips;
    SummaryBar _summary;
    ReportBanner* _report;
    ResultList _results;
    QComboBox* _sort;
};

}  // namespace kelvane
