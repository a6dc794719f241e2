/*
 * Lists past removals as runs with their items, and puts ticked items back after a confirmation.
 * Loading, selection and restoring belong to the provider; its changed signal leads to _sync,
 * which sets the buttons, status line, banner and list from its state. Opening the page queues a
 * reload, so the page may first show what was loaded earlier. The results of a restore come back
 * by the same signal and fill the banner.
 */
#include "presentation/screens/history_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/utils/path_text.h"
#include "presentation/delegates/history_delegate.h"
#include "presentation/models/history_model.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/busy_indicator.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"
#include "presentation/widgets/row_keys.h"
#include "presentation/widgets/show_in_folder.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {

using Status = HistoryProvider::Status;

namespace {

// Where a removed file or folder is to be found now: at its path while it is
// there (its removal failed, or it was restored), otherwise by the folder it
// was in, whether it waits in the Recycle Bin or is gone for good. A registry
// item has no folder.
std::optional<std::string> placeOnDisk(const HistoryItem& item) {
    const HistoryEntry& entry = item.entry;
    // Without a place there is nothing to show in a folder, and _showMenu then opens no menu.
    if (entry.kind != HistoryKind::file && entry.kind != HistoryKind::folder) return std::nullopt;
    if (entry.outcome != RemovalOutcome::removed || item.restored()) return entry.path;
    // For C:\Data\a.txt this gives C:\Data. parent_path works on the text of the path alone, so it
    // does not matter whether the folder still exists.
    return fromFsPath(toFsPath(entry.path).parent_path());
}

// The pointer leads into the provider's own runs and is good only until they change, so use it at
// once and do not keep it. An id found in no run gives nullptr, which the caller has to check.
const HistoryItem* findItem(const std::vector<HistoryRunView>& runs, const std::string& id) {
    for (const HistoryRunView& run : runs) {
        for (const HistoryItem& item : run.items) {
            if (item.entry.id() == id) return &item;
        }
    }
    return nullptr;
}

}  // namespace

HistoryScreen::HistoryScreen(HistoryProvider& provider, QWidget* parent) : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("page.history"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const ActionBar top = actionBar(QStringLiteral("restoreButton"), this);
    _title = top.title;
    _restore = top.action;
    _restore->setProperty("kind", QStringLiteral("filled"));
    _refresh = new QPushButton(top.bar);
    _refresh->setObjectName(QStringLiteral("refreshButton"));
    _refresh->setProperty("kind", QStringLiteral("text"));
    // layout() returns a plain QLayout, which has no insertWidget. The cast is not checked at run
    // time, so actionBar has to go on building its bar with a QHBoxLayout. Position 1 puts the
    // button right after the bar's first item.
    static_cast<QHBoxLayout*>(top.bar->layout())->insertWidget(1, _refresh);
    _stop = stopCleanButton(top.bar);
    setTextKey(_stop, "restoreStop.button");
    top.bar->layout()->addWidget(_stop);
    page->addWidget(top.bar);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 4, 24, 12);
    const WorkingLine statusRow = workingLine(QStringLiteral("statusLine"), body);
    _busy = statusRow.indicator;
    _status = statusRow.text;
    _status->setProperty("tone", QStringLiteral("variant"));
    _statusRow = statusRow.widget;
    layout->addWidget(_statusRow);
    _banner = new ReportBanner(body);
    layout->addWidget(_banner);
    // Held through a pointer because the header knows ResultList by name only; that keeps
    // page_parts.h out of it.
    _results = std::make_unique<ResultList>(resultList(QStringLiteral("historyList"), body));
    _model = new HistoryModel(_provider, this);
    _delegate = new HistoryDelegate(this);
    _results->list->setModel(_model);
    _results->list->setItemDelegate(_delegate);
    // Without tracking, mouse moves are reported only while a button is held, so rows could not
    // react to the pointer passing over them.
    _results->list->setMouseTracking(true);
    setNameKey(_results->list, "history.title");
    layout->addWidget(_results->stack, 1);
    page->addWidget(divider(this));
    page->addWidget(body, 1);

    connect(_restore, &QPushButton::clicked, this, &HistoryScreen::_confirmAndRestore);
    connect(_refresh, &QPushButton::clicked, &_provider, &HistoryProvider::reload);
    connect(_stop, &QPushButton::clicked, &_provider, &HistoryProvider::cancelRestore);
    connect(_delegate, &HistoryDelegate::expandRequested, _model, &HistoryModel::toggleExpanded);
    giveRowKeys(_results->list, {[this](const QModelIndex& index) {
                                     // Only runs unfold; on an item row this does nothing.
                                     if (index.data(HistoryModel::KindRole).toInt() == HistoryModel::RunRow)
                                         _model->toggleExpanded(index);
                                 },
                                 [this](const QModelIndex& index, const QPoint& at) { _showMenu(index, at); },
                                 {}});
    connect(&_provider, &HistoryProvider::changed, this, &HistoryScreen::_sync);
    // Sets the fixed texts and, through _sync, all that depends on state, so it has to come after
    // every widget has been made.
    _retranslate();
}

// Defined here and not in the header, because deleting the unique_ptr's ResultList needs the full
// type.
HistoryScreen::~HistoryScreen() = default;

void HistoryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read afresh each time the page is opened: other pages and the console
    // add to the history meanwhile.
    QTimer::singleShot(0, &_provider, &HistoryProvider::reload);
}

void HistoryScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) _retranslate();
}

void HistoryScreen::_retranslate() {
    _title->setText(appText("history.title"));
    _refresh->setText(appText("history.refresh"));
    // An icon is drawn in a fixed colour, so it is made anew here with the colour that the
    // button's scheme gives at this time.
    _refresh->setIcon(MaterialIcon::icon("refresh", schemeColor(_refresh, "primary")));
    _restore->setIcon(MaterialIcon::icon("restore", schemeColor(_restore, "onPrimary")));
    retranslateKeys(this);
    _results->emptyText->setText(appText("history.empty"));
    _sync();
    // Rows are painted by the delegate and hold no label that could be reset; repainting the
    // viewport makes it draw them again in the new language.
    _results->list->viewport()->update();
}

void HistoryScreen::_sync() {
    const Status status = _provider.status();
    const int selected = _provider.selectedCount();
    _restore->setText(appText("history.restoreButton", {{"n", selected}}));
    _restore->setEnabled(selected > 0 && !_provider.isBusy());
    _refresh->setEnabled(!_provider.isBusy());
    _stop->setVisible(status == Status::restoring);
    // The list is locked during a restore, so the ticks cannot be changed from it meanwhile; while
    // loading it stays usable.
    _results->stack->setEnabled(status != Status::restoring);
    _busy->setVisible(_provider.isBusy());

    QString line;
    if (status == Status::loading) line = appText("history.loading");
    if (status == Status::restoring) line = appText("history.restoring");
    if (status == Status::error)
        line = appText("history.loadError", {{"error", QString::fromStdString(_provider.error().value_or(""))}});
    // Unreadable history lines are mentioned only when no loading, restoring or error text has
    // claimed the line.
    if (line.isEmpty() && _provider.skippedLines() > 0)
        line = appText("history.skipped", {{"n", qint64(_provider.skippedLines())}});
    _status->setText(line);
    // The busy indicator sits inside this row, so the row has to stay visible while work goes on
    // even if there is no text.
    _statusRow->setVisible(!line.isEmpty() || _provider.isBusy());

    if (const auto& results = _provider.lastRestore()) {
        int restored = 0, failed = 0, skipped = 0, untried = 0;
        QString detail;
        for (const RestoreResult& r : *results) {
            // Each comparison adds 0 or 1, so one pass counts all the outcomes.
            restored += r.outcome == RestoreOutcome::restored;
            skipped += r.outcome == RestoreOutcome::notRemoved;
            untried += r.outcome == RestoreOutcome::notTried;
            if (!restoreFailed(r.outcome)) continue;
            // The banner has room for one detail, so the first failure gives its path and reason,
            // and later ones are just counted.
            if (failed++ == 0)
                detail = QString::fromStdString(r.path) + QStringLiteral(": ") +
                         appText(QStringLiteral("restore.") + QString::fromUtf8(restoreOutcomeId(r.outcome)));
        }
        // Untried items mean that the restore was stopped early, and that wins over skipped ones.
        // With 2 restored, 1 skipped and 0 untried the key is restore.report-skipped; with 1
        // untried as well it is restoreStop.reportSkipped.
        const char* key = untried > 0   ? (skipped > 0 ? "restoreStop.reportSkipped" : "restoreStop.report")
                          : skipped > 0 ? "restore.report-skipped"
                                        : "history.report";
        _banner->show(
            appText(key, {{"restored", restored}, {"failed", failed}, {"skipped", skipped}, {"untried", untried}}),
            detail,
            failed == 0 && untried == 0   ? "check_circle"
            : restored == 0 && failed > 0 ? "error"
                                          : "warning");
    } else {
        _banner->hide();
    }
    _results->stack->setCurrentIndex(_provider.runs().empty() ? 0 : 1);
}

void HistoryScreen::_showMenu(const QModelIndex& index, const QPoint& globalPos) {
    if (index.data(HistoryModel::KindRole).toInt() != HistoryModel::ItemRow) return;
    // The row carries just the item's id, so the item itself is looked up in the provider's
    // present runs.
    const HistoryItem* item = findItem(_provider.runs(), index.data(HistoryModel::IdRole).toString().toStdString());
    const auto place = item ? placeOnDisk(*item) : std::nullopt;
    if (!place) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("history.menu"));
    // popup returns at once, so the menu has to outlive this method; it lives on the heap and
    // deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addShowInFolder(menu, *place, this, [this](const QString& text) { emit snackBarRequested(text, 4000); });
    menu->popup(globalPos);
}

void HistoryScreen::_confirmAndRestore() {
    const int count = _provider.selectedCount();
    // The texts are handed over as a function with the count taken beforehand, so the number in
    // the question stays the same however often they are built.
    const bool yes = ConfirmDialog::ask(this, [count] {
        return ConfirmDialog::Texts{appText("history.confirmTitle"),
                                    {{appText("history.confirmBody", {{"n", count}}), false}},
                                    appText("history.confirm")};
    });
    if (yes) _provider.restoreSelected();
}

}  // namespace kelvane
