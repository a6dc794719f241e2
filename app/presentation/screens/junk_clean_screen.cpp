#include "presentation/screens/junk_clean_screen.h"
#include "presentation/style/app_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QEvent>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/scan_gaps_text.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/failure_list.h"
#include "presentation/widgets/junk_category_tile.h"
#include "presentation/widgets/junk_items_dialog.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"

namespace kelvane {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

QLabel* heading(const QString& text, qreal scale, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    AppStyle::scaleFont(font, font, scale);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

JunkCleanScreen::JunkCleanScreen(ScanProvider& provider, QWidget* parent) : QWidget(parent), _provider(provider) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _scroll = scroll;
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageBody"));
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(12);

    _title = pageTitle(body);
    layout->addWidget(_title);

    // ScanSummaryCard
    QFrame* summary = card(QStringLiteral("scanSummaryCard"), "primary", body);
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(20, 16, 20, 16);
    auto* summaryTexts = new QVBoxLayout;
    _summaryTitle = new QLabel(summary);
    _summaryTitle->setObjectName(QStringLiteral("summaryTitle"));
    _summaryValue = heading({}, 1.8, summary);
    _summaryValue->setObjectName(QStringLiteral("summaryValue"));
    _summaryValue->setWordWrap(true);
    summaryTexts->addWidget(_summaryTitle);
    summaryTexts->addWidget(_summaryValue);
    summaryRow->addLayout(summaryTexts, 1);
    _scanButton = pageButton({}, "search", "filled", QStringLiteral("scanButton"), summary);
    _cleanButton = pageButton({}, "cleaning_services", "tonal", QStringLiteral("cleanButton"), summary);
    _stopButton = stopCleanButton(summary);
    summaryRow->addWidget(_scanButton);
    summaryRow->addWidget(_cleanButton);
    summaryRow->addWidget(_stopButton);
    layout->addWidget(summary);
    connect(_scanButton, &QPushButton::clicked, &_provider, &ScanProvider::scanAll);
    connect(_cleanButton, &QPushButton::clicked, this, &JunkCleanScreen::_confirmAndClean);
    connect(_stopButton, &QPushButton::clicked, &_provider, &ScanProvider::cancelClean);

    _categoriesHeading = heading({}, 1.15, body);
    _categoriesHeading->setObjectName(QStringLiteral("sectionHeading"));
    layout->addWidget(_categoriesHeading);
    for (const CategoryState& state : _provider.categories()) {
        auto* tile = new JunkCategoryTile(state.type, body);
        connect(tile, &JunkCategoryTile::selectionToggled, &_provider,
                [this](JunkCategoryType type, bool value) { _provider.toggleSelection(type, value); });
        connect(tile, &JunkCategoryTile::itemsRequested, this, &JunkCleanScreen::_showItems);
        layout->addWidget(tile);
        _tiles.push_back(tile);
    }

    // _ReportCard
    _report = card(QStringLiteral("junkReportCard"), "secondary", body);
    auto* reportLayout = new QVBoxLayout(_report);
    auto* reportHead = new QHBoxLayout;
    _reportIcon = MaterialIcon::label("check_circle", 22, _report);
    _reportIcon->setObjectName(QStringLiteral("reportIcon"));
    reportHead->addWidget(_reportIcon);
    _reportTitle = heading({}, 1.1, _report);
    reportHead->addWidget(_reportTitle, 1);
    reportLayout->addLayout(reportHead);
    _reportText = new QLabel(_report);
    _reportText->setObjectName(QStringLiteral("reportText"));
    reportLayout->addWidget(_reportText);
    _failures = new FailureList(_report);
    reportLayout->addWidget(_failures);
    layout->addWidget(_report);
    layout->addStretch();

    connect(&_provider, &ScanProvider::changed, this, &JunkCleanScreen::_refresh);
    _retranslate();
}

void JunkCleanScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

void JunkCleanScreen::_retranslate() {
    _title->setText(appText("junk.title"));
    _scroll->setAccessibleName(_title->text());
    _scanButton->setText(appText("page.scan"));
    _cleanButton->setText(appText("junk.clean"));
    _stopButton->setText(appText("cleanStop.button"));
    _categoriesHeading->setText(appText("junk.categories"));
    _refresh();
}

void JunkCleanScreen::_refresh() {
    const bool scanned = _provider.hasAnyScanned();
    const std::int64_t total = _provider.totalReclaimableBytes();
    ScanGaps gaps;
    for (const CategoryState& state : _provider.categories()) gaps.unreadableFolders += state.unreadableFolders;
    _summaryTitle->setText(withScanGaps(appText(scanned ? "junk.reclaimable" : "junk.ready"), gaps));
    _summaryValue->setText(scanned ? sizeText(total) : appText("junk.hint"));
    _stopButton->setVisible(_provider.cleaning());
    _scanButton->setEnabled(!_provider.busy());
    _cleanButton->setEnabled(!_provider.busy() && scanned && total >= 1);
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setState(_provider.categories()[i], _provider.cleaning());
    const auto& report = _provider.lastReport();
    _report->setVisible(report.has_value());
    if (!report) return;
    const char* symbol = reportSymbol(*report);
    _reportIcon->setText(MaterialIcon::text(symbol));
    _reportIcon->setProperty("symbol", QString::fromLatin1(symbol));
    _reportTitle->setText(appText(report->partial           ? "cleanStop.junkTitle"
                                  : cleanedNothing(*report) ? "look.nothingCleaned"
                                                            : "junk.reportTitle"));
    _failures->setFailures(report->failures);
    _reportText->setText(appText(report->partial ? "cleanStop.junkReport" : "junk.report",
                                 {{QStringLiteral("freed"), sizeText(report->bytesFreed)},
                                  {QStringLiteral("n"), qint64(report->itemsDeleted)},
                                  {QStringLiteral("untried"), qint64(report->itemsUntried)},
                                  {QStringLiteral("failed"), qint64(report->failures.size())}}));
}

void JunkCleanScreen::_showItems(JunkCategoryType type) {
    const CategoryState* state = _provider.category(type);
    if (!state) return;
    auto* dialog = new JunkItemsDialog(*state, this);
    connect(dialog, &JunkItemsDialog::snackBarRequested, this, &JunkCleanScreen::snackBarRequested);
    dialog->open();
}

void JunkCleanScreen::_confirmAndClean() {
    const QString size = sizeText(_provider.totalReclaimableBytes());
    // The bin's scan counts what it holds; that count is what goes for good.
    std::optional<QString> binItems;
    if (const CategoryState* bin = _provider.category(JunkCategoryType::recycleBin);
        bin && bin->selected && bin->status == CategoryStatus::scanned && bin->totalBytes() > 0)
        for (const JunkItem& item : bin->items)
            if (item.note)
                for (const auto& [name, value] : item.note->params)
                    if (name == "n") binItems = QString::fromStdString(value);
    const bool yes = ConfirmDialog::ask(this, [size, binItems] {
        ConfirmDialog::Texts texts{appText("page.confirmTitle"),
                                   {{appText("junk.confirmBody", {{QStringLiteral("size"), size}}), false}}};
        if (binItems) texts.lines.push_back({appText("look.recycleErase", {{QStringLiteral("n"), *binItems}}), false});
        return texts;
    });
    if (yes) _provider.cleanSelected();
}

}  // namespace kelvane
