#include "presentation/screens/junk_clean_screen.h"
#include "presentation/style/app_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/utils/file_size_formatter.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/junk_category_tile.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"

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
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageBody"));
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(12);

    QLabel* title = heading(QStringLiteral("垃圾清理"), 1.6, body);
    title->setObjectName(QStringLiteral("pageTitle"));
    layout->addWidget(title);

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
    _scanButton = pageButton(QStringLiteral("开始扫描"), "search", "filled", QStringLiteral("scanButton"), summary);
    _cleanButton =
        pageButton(QStringLiteral("清理选中"), "cleaning_services", "tonal", QStringLiteral("cleanButton"), summary);
    summaryRow->addWidget(_scanButton);
    summaryRow->addWidget(_cleanButton);
    layout->addWidget(summary);
    connect(_scanButton, &QPushButton::clicked, &_provider, &ScanProvider::scanAll);
    connect(_cleanButton, &QPushButton::clicked, this, &JunkCleanScreen::_confirmAndClean);

    QLabel* categories = heading(QStringLiteral("清理分类"), 1.15, body);
    categories->setObjectName(QStringLiteral("sectionHeading"));
    layout->addWidget(categories);
    for (const CategoryState& state : _provider.categories()) {
        auto* tile = new JunkCategoryTile(state.type, body);
        connect(tile, &JunkCategoryTile::selectionToggled, &_provider,
                [this](JunkCategoryType type, bool value) { _provider.toggleSelection(type, value); });
        layout->addWidget(tile);
        _tiles.push_back(tile);
    }

    // _ReportCard
    _report = card(QStringLiteral("junkReportCard"), "secondary", body);
    auto* reportLayout = new QVBoxLayout(_report);
    auto* reportHead = new QHBoxLayout;
    reportHead->addWidget(MaterialIcon::label("check_circle", 22, _report));
    reportHead->addWidget(heading(QStringLiteral("清理完成"), 1.1, _report), 1);
    reportLayout->addLayout(reportHead);
    _reportText = new QLabel(_report);
    _reportText->setObjectName(QStringLiteral("reportText"));
    reportLayout->addWidget(_reportText);
    layout->addWidget(_report);
    layout->addStretch();

    connect(&_provider, &ScanProvider::changed, this, &JunkCleanScreen::_refresh);
    _refresh();
}

void JunkCleanScreen::_refresh() {
    const bool scanned = _provider.hasAnyScanned();
    const std::int64_t total = _provider.totalReclaimableBytes();
    _summaryTitle->setText(scanned ? QStringLiteral("可释放空间") : QStringLiteral("准备就绪"));
    _summaryValue->setText(scanned ? sizeText(total) : QStringLiteral("点击右侧\"开始扫描\"了解你的磁盘"));
    _scanButton->setEnabled(!_provider.busy());
    _cleanButton->setEnabled(!_provider.busy() && scanned && total >= 1);
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setState(_provider.categories()[i], _provider.cleaning());
    const auto& report = _provider.lastReport();
    _report->setVisible(report.has_value());
    if (report)
        _reportText->setText(QStringLiteral("已释放 ") + sizeText(report->bytesFreed) + QStringLiteral("，删除 ") +
                             QString::number(report->itemsDeleted) + QStringLiteral(" 项，失败 ") +
                             QString::number(report->failures.size()) + QStringLiteral(" 项。"));
}

void JunkCleanScreen::_confirmAndClean() {
    const QString size = sizeText(_provider.totalReclaimableBytes());
    const bool yes = ConfirmDialog::ask(
        this, QStringLiteral("确认清理"),
        {{QStringLiteral("将释放约 ") + size + QStringLiteral(" 空间，删除操作不可撤销（回收站类别例外）。是否继续？"),
          false}});
    if (yes) _provider.cleanSelected();
}

}  // namespace kelvane
