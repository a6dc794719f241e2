#pragma once

#include <QStringList>
#include <QWidget>

#include "presentation/providers/duplicate_provider.h"
#include "presentation/widgets/page_parts.h"

class QKeyEvent;
class QLabel;
class QModelIndex;
class QPlainTextEdit;

namespace kelvane {

class DuplicateGroupModel;
class ReportBanner;
class SizeChips;

// Directories and a size threshold in, groups of identical files out; the
// user ticks copies (by hand or by the keep-first / keep-oldest rules) and
// sends them to the Recycle Bin, never the last copy of a group.
class DuplicateFilesScreen : public QWidget {
    Q_OBJECT

public:
    explicit DuplicateFilesScreen(DuplicateProvider& provider, QWidget* parent = nullptr);

    // The field's text cut at runs of ";" and line breaks, trimmed, blanks dropped.
    static QStringList splitDirectories(const QString& text);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    void _startSearch();
    bool _moveCopy(QKeyEvent* key, const QModelIndex& index);
    void _refresh();

    DuplicateProvider& _provider;
    DuplicateGroupModel* _model;
    TitleBar _title;
    QFrame* _filter;
    QPlainTextEdit* _directories;
    SizeChips* _chips;
    SummaryBar _summary;
    ReportBanner* _report;
    ResultList _results;
    QLabel* _groupCount;
};

}  // namespace kelvane
