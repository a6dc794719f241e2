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

#include <QDir>
#include <QEvent>

#include "core/utils/file_size_formatter.h"
#include "data/paths/app_paths.h"
#include "data/paths/windows_paths.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/delegates/residue_item_delegate.h"
#include "presentation/models/residue_list_model.h"
#include "presentation/widgets/scan_gaps_text.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/row_keys.h"

namespace kelvane {

namespace {

// This order is shared by the tabs and the pages of _kindPages: tab i, kKinds[i] and page i must
// be the same kind, because the tab index is passed on directly as the page index.
constexpr std::array<ResidueKind, 3> kKinds = {ResidueKind::fileDir, ResidueKind::registryKey,
                                               ResidueKind::deadShortcut};

// The tab's label with its count, and the text of an empty tab.
const char* tabKey(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir: return "residue.tabFiles";
        case ResidueKind::registryKey: return "residue.tabRegistry";
        case ResidueKind::deadShortcut: return "residue.tabShortcuts";
    }
    return "";
}

const char* noneKey(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir: return "residue.noneFiles";
        case ResidueKind::registryKey: return "residue.noneRegistry";
        case ResidueKind::deadShortcut: return "residue.noneShortcuts";
    }
    return "";
}

QString residueBackupFolder() {
    // Written as the design names it where it is the usual place.
    const std::string appData = WindowsPaths::appData();
    const std::string backups = AppPaths::registryBackupDir();
    if (!appData.empty() && backups == WindowsPaths::join({appData, "Kelvane", "backups"}))
        return QStringLiteral("%APPDATA%\\Kelvane\\backups\\…");
    return QString::fromStdString(backups) + QDir::separator() + QStringLiteral("…");
}

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

// The values are indexes into _body and must follow the order of its addWidget calls in the
// constructor. The enum is unscoped so that they convert to int without a cast.
enum BodyPage { idlePage, loadingPage, errorPage, scannedPage };

}  // namespace

UninstallResidueScreen::UninstallResidueScreen(ResidueProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    const TitleBar title = titleBar("delete_sweep", this);
    _title = title.title;
    _scanButton = title.scan;
    _cleanButton = title.clean;
    layout->addLayout(title.row);
    connect(_scanButton, &QPushButton::clicked, &_provider, &ResidueProvider::scan);
    connect(_cleanButton, &QPushButton::clicked, this, &UninstallResidueScreen::_confirmAndClean);
    _stopButton = title.stop;
    connect(_stopButton, &QPushButton::clicked, &_provider, &ResidueProvider::cancelClean);

    _tabs = new QTabBar(this);
    _tabs->setObjectName(QStringLiteral("residueTabs"));
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    for (std::size_t i = 0; i < kKinds.size(); ++i) _tabs->addTab(QString());
    layout->addWidget(_tabs, 0, Qt::AlignLeft);

    _body = new QStackedWidget(this);
    layout->addWidget(_body, 1);

    // _IdleHint
    auto* idle = new QWidget;
    auto* idleLayout = new QVBoxLayout(idle);
    idleLayout->addStretch();
    idleLayout->addWidget(MaterialIcon::label("cleaning_services", 64, idle));
    _idleHint = new QLabel(idle);
    _idleHint->setObjectName(QStringLiteral("idleHint"));
    _idleHint->setAlignment(Qt::AlignCenter);
    _idleHint->setWordWrap(true);
    idleLayout->addWidget(_idleHint);
    _idleScan = pageButton({}, "search", "filled", QStringLiteral("idleScanButton"), idle);
    connect(_idleScan, &QPushButton::clicked, &_provider, &ResidueProvider::scan);
    idleLayout->addWidget(_idleScan, 0, Qt::AlignHCenter);
    idleLayout->addStretch();
    _body->addWidget(idle);

    // _Loading
    const WorkingLine loading = workingPage(QStringLiteral("loadingText"), nullptr);
    _loadingText = loading.text;
    _body->addWidget(loading.widget);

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
    _retranslate();
}

void UninstallResidueScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

void UninstallResidueScreen::_retranslate() {
    _title->setText(appText("residue.title"));
    _idleHint->setText(appText("residue.idleHint"));
    _idleScan->setText(appText("page.scan"));
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        KindList& list = _lists[i];
        list.none->setText(appText(noneKey(kKinds[i])));
        list.all->setText(appText("page.selectAll"));
        list.nothing->setText(appText("page.selectNone"));
        list.sort->setAccessibleName(appText("page.sort"));
        for (std::size_t s = 0; s < kAllResidueSorts.size(); ++s)
            list.sort->setItemText(int(s), appText(labelKey(kAllResidueSorts[s])));
        list.model->relabel();
    }
    _refresh();
}

QWidget* UninstallResidueScreen::_buildKindList(ResidueKind kind) {
    KindList& list = _lists[static_cast<std::size_t>(kind)];
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    list.stack = new QStackedWidget(page);
    layout->addWidget(list.stack);

    auto* none = new QLabel;
    list.none = none;
    none->setObjectName(QStringLiteral("emptyKindText"));
    none->setProperty("tone", QStringLiteral("variant"));
    none->setAlignment(Qt::AlignCenter);
    list.stack->addWidget(none);

    auto* filled = new QWidget;
    auto* filledLayout = new QVBoxLayout(filled);
    filledLayout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QHBoxLayout;
    QPushButton* all = pageButton({}, "select_all", "text", QStringLiteral("selectAllButton"), filled);
    QPushButton* nothing = pageButton({}, "deselect", "text", QStringLiteral("selectNoneButton"), filled);
    list.all = all;
    list.nothing = nothing;
    connect(all, &QPushButton::clicked, this, [this, kind] { _provider.toggleAll(kind, true); });
    connect(nothing, &QPushButton::clicked, this, [this, kind] { _provider.toggleAll(kind, false); });
    toolbar->addWidget(all);
    toolbar->addWidget(nothing);
    toolbar->addStretch();
    toolbar->addWidget(MaterialIcon::label("sort", 20, filled));
    list.sort = new QComboBox(filled);
    list.sort->setObjectName(QStringLiteral("sortBox"));
    list.sort->setFrame(false);
    for (std::size_t i = 0; i < kAllResidueSorts.size(); ++i) list.sort->addItem(QString());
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
    giveRowKeys(list.view, {[model = list.model](const QModelIndex& index) {
                                model->setData(index, !index.data(ResidueListModel::ExpandedRole).toBool(),
                                               ResidueListModel::ExpandedRole);
                            },
                            [delegate, view = list.view](const QModelIndex& index, const QPoint& at) {
                                delegate->execMenu(index, view, at);
                            },
                            {}});
    filledLayout->addWidget(list.view, 1);
    list.stack->addWidget(filled);
    return page;
}

void UninstallResidueScreen::_refresh() {
    const ResidueStatus status = _provider.status();
    const bool busy = status == ResidueStatus::scanning || status == ResidueStatus::cleaning;
    _stopButton->setVisible(status == ResidueStatus::cleaning);
    _scanButton->setEnabled(!busy);
    // Hidden while a clean runs, and locked too: the clean works on the ticks
    // as they were when it began.
    _body->widget(scannedPage)->setEnabled(status != ResidueStatus::cleaning);
    _cleanButton->setText(appText("page.cleanSelected", {{QStringLiteral("n"), qint64(_provider.selectedCount())}}));
    _cleanButton->setEnabled(_provider.selectedCount() > 0 && !busy);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        _tabs->setTabText(
            int(i), appText(tabKey(kKinds[i]), {{QStringLiteral("n"), qint64(_provider.items(kKinds[i]).size())}}));
        // A screen reader names each list after its tab.
        _lists[i].view->setAccessibleName(_tabs->tabText(int(i)));
    }

    switch (status) {
        case ResidueStatus::idle: _body->setCurrentIndex(idlePage); break;
        case ResidueStatus::scanning:
        case ResidueStatus::cleaning:
            _loadingText->setText(status == ResidueStatus::scanning ? appText("page.scanning")
                                                                    : cleaningText(_provider.cleanProgress()));
            _body->setCurrentIndex(loadingPage);
            break;
        case ResidueStatus::error:
            _errorText->setText(
                appText("page.scanFailed",
                        {{QStringLiteral("err"), _provider.error() ? appText(QString::fromStdString(*_provider.error()))
                                                                   : appText("page.unknownError")}}));
            _body->setCurrentIndex(errorPage);
            break;
        case ResidueStatus::scanned:
        case ResidueStatus::reported: _body->setCurrentIndex(scannedPage); break;
    }

    _summaryMain->setText(appText("residue.summary", {{QStringLiteral("n"), qint64(_provider.totalCandidates())},
                                                      {QStringLiteral("size"), sizeText(_provider.totalBytes())}}));
    _summaryConfidence->setText(withScanGaps(
        appText("residue.byConfidence",
                {{QStringLiteral("high"), qint64(_provider.countByConfidence(ResidueConfidence::high))},
                 {QStringLiteral("medium"), qint64(_provider.countByConfidence(ResidueConfidence::medium))},
                 {QStringLiteral("low"), qint64(_provider.countByConfidence(ResidueConfidence::low))}}),
        _provider.gaps()));
    _summarySelected->setText(
        appText("residue.selected", {{QStringLiteral("n"), qint64(_provider.selectedCount())},
                                     {QStringLiteral("size"), sizeText(_provider.selectedBytes())}}));
    if (const auto& report = _provider.report()) {
        _report->showReport(
            appText(report->partial           ? "cleanStop.residueReport"
                    : cleanedNothing(*report) ? "look.nothingCleaned"
                                              : "look.residueReport",
                    {{QStringLiteral("size"), sizeText(report->bytesFreed)},
                     {QStringLiteral("n"), qint64(report->itemsDeleted)},
                     {QStringLiteral("untried"), qint64(report->itemsUntried)},
                     {QStringLiteral("failed"), qint64(report->failures.size())}}),
            *report,
            report->backupDir
                ? appText("residue.backup", {{QStringLiteral("dir"), QString::fromStdString(*report->backupDir)}})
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
    // What the question names is taken when it opens.
    const QString size = sizeText(_provider.selectedBytes());
    const qint64 count = _provider.selectedCount();
    const bool registry = _provider.anyRegistryKeySelected();
    const QString backups = residueBackupFolder();
    const auto texts = [size, count, registry, backups] {
        ConfirmDialog::Texts t{appText("page.confirmTitle"), {}};
        t.lines.push_back(
            {appText("residue.confirmCount", {{QStringLiteral("n"), count}, {QStringLiteral("size"), size}}), false});
        t.lines.push_back({appText("residue.confirmFiles"), false});
        if (registry)
            t.lines.push_back({appText("residue.confirmRegistry", {{QStringLiteral("dir"), backups}}), false});
        t.lines.push_back({appText("residue.confirmAdmin"), true});
        return t;
    };
    if (ConfirmDialog::ask(this, texts)) _provider.cleanSelected();
}

}  // namespace kelvane
