#pragma once

#include <QFrame>
#include <QString>

#include "domain/entities/clean_report.h"

class QLabel;

namespace kelvane {

class FailureList;

// The "清理完成：…" (cleaning finished) banner of the file pages, with what
// the clean left in place and why under it.
class ReportBanner : public QFrame {
    Q_OBJECT

public:
    explicit ReportBanner(QWidget* parent = nullptr);
    // symbol: the mark, a Material symbol name; the success mark unless the
    // caller knows better.
    void show(const QString& text, const QString& detail = {}, const char* symbol = "check_circle");
    // A clean's outcome, marked by reportSymbol; each failure listed with its
    // reason.
    void showReport(const QString& text, const CleanReport& report, const QString& detail = {});

private:
    QLabel* _icon;
    QLabel* _text;
    QLabel* _detail;
    FailureList* _failures;
};

// Whether a clean did nothing it was asked to: everything it tried failed.
bool cleanedNothing(const CleanReport& report);

// The mark of a clean's report: the success mark only when nothing failed
// and nothing was left untried by a stop; an error when all it tried failed.
const char* reportSymbol(const CleanReport& report);

}  // namespace kelvane
