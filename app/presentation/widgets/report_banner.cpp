/*
 * Presents the outcome of a clean in one reusable banner with a symbol, a headline, a detail line
 * and a list of failures. showReport goes through show, which resets each of these parts, so
 * nothing from an earlier report remains.
 */
#include "presentation/widgets/report_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/widgets/failure_list.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"

namespace kelvane {

// A run with 0 deleted and 2 failures counts as nothing cleaned; one with 0 deleted and no
// failures does not.
bool cleanedNothing(const CleanReport& report) { return report.itemsDeleted == 0 && !report.failures.empty(); }

const char* reportSymbol(const CleanReport& report) {
    if (cleanedNothing(report)) return "error";
    // Untried items alone are enough for a warning: 5 deleted, no failures and 3 untried gives
    // "warning".
    return report.failures.empty() && report.itemsUntried == 0 ? "check_circle" : "warning";
}

ReportBanner::ReportBanner(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportBanner"));
    setProperty("surface", QStringLiteral("secondary"));
    auto* layout = new QHBoxLayout(this);
    _icon = MaterialIcon::label("check_circle", 22, this);
    _icon->setObjectName(QStringLiteral("reportIcon"));
    layout->addWidget(_icon, 0, Qt::AlignTop);
    Headline texts = headline(QStringLiteral("reportText"), QStringLiteral("reportDetail"), this);
    _text = texts.main;
    _detail = texts.detail;
    _text->setWordWrap(true);
    _detail->setWordWrap(true);
    _failures = new FailureList(this);
    texts.layout->addWidget(_failures);
    layout->addLayout(texts.layout, 1);
    hide();
}

void ReportBanner::show(const QString& text, const QString& detail, const char* symbol) {
    _icon->setText(MaterialIcon::text(symbol));
    _icon->setProperty("symbol", QString::fromLatin1(symbol));
    _failures->setFailures({});
    _text->setText(text);
    _detail->setText(detail);
    _detail->setVisible(!detail.isEmpty());
    // Qualified, because this class's own show hides the inherited one.
    QFrame::show();
}

void ReportBanner::showReport(const QString& text, const CleanReport& report, const QString& detail) {
    show(text, detail, reportSymbol(report));
    // Must follow show, which empties the failure list.
    _failures->setFailures(report.failures);
}

}  // namespace kelvane
