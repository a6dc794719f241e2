#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/style/app_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/utils/file_size_formatter.h"
#include "presentation/delegates/residue_item_delegate.h"
#include "presentation/models/residue_list_model.h"
#include "presentation/widgets/busy_indicator.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"

namespace kelvane {

namespace {

constexpr std::array<ResidueKind, 3> kKinds = {ResidueKind::fileDir, ResidueKind::registryKey,
                                               ResidueKind::deadShortcut};

QString kindLabel(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir: return QStringLiteral("文件系统");
        case ResidueKind::registryKey: return QStringLiteral("注册表");
        case ResidueKind::deadShortcut: return QStringLiteral("失效快捷方式");
    }
    return {};
}

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

enum BodyPage { idlePage, loadingPage, errorPage, scannedPage };

}  // namespace

UninstallResidueScreen::UninstallResidueScreen(ResidueProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    const TitleBar title = titleBar(QStringLiteral("卸载残留"), "delete_sweep", this);
    _scanButton = title.scan;
    _cleanButton = title.clean;
    layout->addLayout(title.row);
    connect(_scanButton, &QPushButton::clicked, &_provider, &ResidueProvider::scan);
    connect(_cleanButton, &QPushButton::clicked, this, &UninstallResidueScreen::_confirmAndClean);

    _tabs = new QTabBar(this);
    _tabs->setObjectName(QStringLiteral("residueTabs"));
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    for (ResidueKind kind : kKinds) _tabs->addTab(kindLabel(kind));
    layout->addWidget(_tabs, 0, Qt::AlignLeft);

    _body = new QStackedWidget(this);
    layout->addWidget(_body, 1);

    // _IdleHint
    auto* idle = new QWidget;
    auto* idleLayout = new QVBoxLayout(idle);
    idleLayout->addStretch();
    idleLayout->addWidget(MaterialIcon::label("cleaning_services", 64, idle));
    auto* hint =
        new QLabel(QStringLiteral("点击\"开始扫描\"，查找已卸载程序的遗留目录、注册表项与失效快捷方式。"), idle);
    hint->setObjectName(QStringLiteral("idleHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    idleLayout->addWidget(hint);
    QPushButton* idleScan =
        pageButton(QStringLiteral("开始扫描"), "search", "filled", QStringLiteral("idleScanButton"), idle);
    connect(idleScan, &QPushButton::clicked, &_provider, &ResidueProvider::scan);
    idleLayout->addWidget(idleScan, 0, Qt::AlignHCenter);
    idleLayout->addStretch();
    _body->addWidget(idle);

    // _Loading
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    loadingLayout->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignHCenter);
    _loadingText = new QLabel(loading);
    _loadingText->setObjectName(QStringLiteral("loadingText"));
    loadingLayout->addWidget(_loadingText, 0, Qt::AlignHCenter);
    loadingLayout->addStretch();
    _body->addWidget(loading);

    // _ErrorView
    auto* error = new QWidget;
    auto* errorLayout = new QVBoxLayout(error);
    errorLayout->addStretch();
    QLabel* errorSymbol = MaterialIcon::label("error", 48, error);
    errorSymbol->setStyleSheet(QStringLiteral("color: %1;").arg(schemeColor(this, "error").name()));
    errorLayout->addWidget(errorSymbol);
    _errorText = new QLabel(error);
    _errorText->setObjectName(QStringLiteral("errorText"));
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    errorLayout->addWidget(_errorText);
    errorLayout->addStretch();
    _body->addWidget(error);

    // _ScannedView
    auto* scanned = new QWidget;
    auto* scannedLayout = new QVBoxLayout(scanned);
    scannedLayout->setContentsMargins(0, 8, 0, 0);
    QFrame* summary = card(QStringLiteral("residueSummaryCard"), "container", scanned);
    auto* summaryRow = new QHBoxLayout(summary);
    Headline summaryTexts = headline(QStringLiteral("summaryMain"), QStringLiteral("summaryConfidence"), summary);
    _summaryMain = summaryTexts.main;
    _summaryConfidence = summaryTexts.detail;
    summaryRow->addLayout(summaryTexts.layout, 1);
    _summarySelected = new QLabel(summary);
    _summarySelected->setObjectName(QStringLiteral("summarySelected"));
    summaryRow->addWidget(_summarySelected);
    scannedLayout->addWidget(summary);
    _report = new ReportBanner(scanned);
    scannedLayout->addWidget(_report);
    _kindPages = new QStackedWidget(scanned);
    for (std::size_t i = 0; i < kKinds.size(); ++i) _kindPages->addWidget(_buildKindList(kKinds[i]));
    scannedLayout->addWidget(_kindPages, 1);
    _body->addWidget(scanned);
    connect(_tabs, &QTabBar::currentChanged, _kindPages, &QStackedWidget::setCurrentIndex);

    connect(&_provider, &ResidueProvider::changed, this, &UninstallResidueScreen::_refresh);
    _refresh();
}

QWidget* UninstallResidueScreen::_buildKindList(ResidueKind kind) {
    KindList& list = _lists[static_cast<std::size_t>(kind)];
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    list.stack = new QStackedWidget(page);
    layout->addWidget(list.stack);

    auto* none = new QLabel(QStringLiteral("未发现 ") + kindLabel(kind) + QStringLiteral(" 残留"));
    none->setObjectName(QStringLiteral("emptyKindText"));
    none->setProperty("tone", QStringLiteral("variant"));
    none->setAlignment(Qt::AlignCenter);
    list.stack->addWidget(none);

    auto* filled = new QWidget;
    auto* filledLayout = new QVBoxLayout(filled);
    filledLayout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QHBoxLayout;
    QPushButton* all =
        pageButton(QStringLiteral("全选"), "select_all", "text", QStringLiteral("selectAllButton"), filled);
    QPushButton* nothing =
        pageButton(QStringLiteral("全不选"), "deselect", "text", QStringLiteral("selectNoneButton"), filled);
    connect(all, &QPushButton::clicked, this, [this, kind] { _provider.toggleAll(kind, true); });
    connect(nothing, &QPushButton::clicked, this, [this, kind] { _provider.toggleAll(kind, false); });
    toolbar->addWidget(all);
    toolbar->addWidget(nothing);
    toolbar->addStretch();
    toolbar->addWidget(MaterialIcon::label("sort", 20, filled));
    list.sort = new QComboBox(filled);
    list.sort->setObjectName(QStringLiteral("sortBox"));
    list.sort->setFrame(false);
    for (ResidueSort sort : kAllResidueSorts) list.sort->addItem(QString::fromStdString(label(sort)));
    connect(list.sort, &QComboBox::activated, this,
            [this](int choice) { _provider.setSort(kAllResidueSorts[static_cast<std::size_t>(choice)]); });
    toolbar->addWidget(list.sort);
    filledLayout->addLayout(toolbar);

    list.model = new ResidueListModel(_provider, kind, this);
    list.view = new QListView(filled);
    list.view->setObjectName(QStringLiteral("residueList"));
    list.view->setModel(list.model);
    auto* delegate = new ResidueItemDelegate(_provider, list.view);
    connect(delegate, &ResidueItemDelegate::snackBarRequested, this, &UninstallResidueScreen::snackBarRequested);
    list.view->setItemDelegate(delegate);
    // A tile that unfolds grows; the view must ask for its size again.
    connect(list.model, &QAbstractItemModel::dataChanged, delegate,
            [delegate](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(ResidueListModel::ExpandedRole)) emit delegate->sizeHintChanged(first);
            });
    list.view->setSelectionMode(QAbstractItemView::NoSelection);
    list.view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.view->setFrameShape(QFrame::NoFrame);
    list.view->setMouseTracking(true);
    filledLayout->addWidget(list.view, 1);
    list.stack->addWidget(filled);
    return page;
}

void UninstallResidueScreen::_refresh() {
    const ResidueStatus status = _provider.status();
    const bool busy = status == ResidueStatus::scanning || status == ResidueStatus::cleaning;
    _scanButton->setEnabled(!busy);
    // Hidden while a clean runs, and locked too: the clean works on the ticks
    // as they were when it began.
    _body->widget(scannedPage)->setEnabled(status != ResidueStatus::cleaning);
    _cleanButton->setText(QStringLiteral("清理选中 (") + QString::number(_provider.selectedCount()) + u')');
    _cleanButton->setEnabled(_provider.selectedCount() > 0 && !busy);
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        _tabs->setTabText(int(i), kindLabel(kKinds[i]) + QStringLiteral(" (") +
                                      QString::number(_provider.items(kKinds[i]).size()) + u')');

    switch (status) {
        case ResidueStatus::idle: _body->setCurrentIndex(idlePage); break;
        case ResidueStatus::scanning:
        case ResidueStatus::cleaning:
            _loadingText->setText(status == ResidueStatus::scanning ? QStringLiteral("正在扫描…")
                                                                    : QStringLiteral("正在清理…"));
            _body->setCurrentIndex(loadingPage);
            break;
        case ResidueStatus::error:
            _errorText->setText(QStringLiteral("扫描失败：") +
                                QString::fromStdString(_provider.error().value_or("未知错误")));
            _body->setCurrentIndex(errorPage);
            break;
        case ResidueStatus::scanned:
        case ResidueStatus::reported: _body->setCurrentIndex(scannedPage); break;
    }

    _summaryMain->setText(QStringLiteral("发现 ") + QString::number(_provider.totalCandidates()) +
                          QStringLiteral(" 个候选 · 估算可释放 ") + sizeText(_provider.totalBytes()));
    _summaryConfidence->setText(
        QStringLiteral("按信心：高 ") + QString::number(_provider.countByConfidence(ResidueConfidence::high)) +
        QStringLiteral(" · 中 ") + QString::number(_provider.countByConfidence(ResidueConfidence::medium)) +
        QStringLiteral(" · 低 ") + QString::number(_provider.countByConfidence(ResidueConfidence::low)));
    _summarySelected->setText(QStringLiteral("已选 ") + QString::number(_provider.selectedCount()) +
                              QStringLiteral(" 项 / ") + sizeText(_provider.selectedBytes()));
    if (const auto& report = _provider.report()) {
        _report->show(QStringLiteral("清理完成：释放 ") + sizeText(report->bytesFreed) + QStringLiteral("，处理 ") +
                          QString::number(report->itemsDeleted) + QStringLiteral(" 项，失败 ") +
                          QString::number(report->failures.size()) + QStringLiteral(" 项"),
                      report->backupDir ? QStringLiteral("注册表备份：") + QString::fromStdString(*report->backupDir)
                                        : QString());
    } else {
        _report->hide();
    }
    for (KindList& list : _lists) {
        list.stack->setCurrentIndex(list.model->rowCount() > 0 ? 1 : 0);
        list.sort->setCurrentIndex(static_cast<int>(_provider.sort()));
    }
}

void UninstallResidueScreen::_confirmAndClean() {
    const QString size = sizeText(_provider.selectedBytes());
    std::vector<std::pair<QString, bool>> lines = {
        {QStringLiteral("将处理 ") + QString::number(_provider.selectedCount()) + QStringLiteral(" 项 / 估算 ") + size +
             QStringLiteral("："),
         false},
        {QStringLiteral("· 文件 / 目录 / 失效快捷方式：移入回收站（可恢复）"), false}};
    if (_provider.anyRegistryKeySelected())
        lines.push_back(
            {QStringLiteral("· 注册表项：先导出 .reg 备份到 %APPDATA%\\Kelvane\\backups\\…，再删除"), false});
    lines.push_back({QStringLiteral("注册表中 HKLM 项的删除可能需要管理员权限。"), true});
    if (ConfirmDialog::ask(this, QStringLiteral("确认清理"), lines)) _provider.cleanSelected();
}

}  // namespace kelvane
