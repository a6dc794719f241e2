/*
 * Shows the startup items found by a scan and lets the user disable, enable or delete the ticked
 * ones, copy a command or open the folder of its file. Four views share one stack: idle hint,
 * progress, error and results. User actions go to StartupProvider, which holds the items, the
 * ticks, the status and the last report; its changed signal leads to _sync, which rereads that
 * state and sets buttons, texts and the visible view. The constructor builds the model, delegate
 * and views first and then calls _sync for the first display.
 */
#include "presentation/screens/startup_manager_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/services/uninstaller_service.h"
#include "presentation/delegates/startup_item_delegate.h"
#include "presentation/models/startup_item_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/startup_provider.h"
#include "presentation/style/startup_page_style.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/row_keys.h"
#include "presentation/widgets/show_in_folder.h"
#include "presentation/widgets/startup_confirm_dialog.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {
namespace {

using Status = StartupProvider::Status;

// The tint is set as WindowText on the label's own palette, the role QLabel draws plain text with,
// so the parent and its other children keep their colours.
QLabel* iconLabel(QAnyStringView symbol, int size, const QColor& tint, QWidget* parent) {
    QLabel* label = MaterialIcon::label(symbol, size, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, tint);
    label->setPalette(palette);
    return label;
}

// textKey may be null, in which case the button is given no text. With a key, the text is
// registered on the button and later renewed by retranslateKeys.
QPushButton* iconButton(QAnyStringView symbol, const char* textKey, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    if (textKey) setTextKey(button, textKey);
    button->setObjectName(name);
    // The symbol rides in front of the text; an app style sheet can still
    // restyle the button as a whole.
    button->setIcon(MaterialIcon::icon(symbol, startup_page::color(button->palette(), "primary")));
    return button;
}

// The file a startup item runs, read from its command as the shell would
// start it, when that file is on disk.
std::optional<std::string> targetOnDisk(const StartupItem& item) {
    const std::string file = UninstallerService::splitCommand(item.command).first;
    const QFileInfo target(QString::fromStdString(file));
    // Only an absolute path counts. A bare name such as "tool.exe" would be looked up in this
    // program's working directory, where a match could be a different file from the one the item
    // starts.
    if (file.empty() || !target.isAbsolute() || !target.exists()) return std::nullopt;
    return file;
}

// Equal stretches above and below keep the group in the middle of the page. Adding a child to the
// layout also makes the page its parent, so callers may create the children under another widget
// first.
QWidget* centred(QWidget* parent, std::initializer_list<QWidget*> children) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    for (QWidget* child : children) layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

}  // namespace

StartupManagerScreen::StartupManagerScreen(StartupProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("page.startup"));
    // The model and delegate come before the views, because _buildScannedView hands both to the
    // list.
    _model = new StartupItemModel(_provider, this);
    _delegate = new StartupItemDelegate(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPageMarginX, kPageMarginTop, kPageMarginX, 16);
    layout->setSpacing(16);

    auto* topBar = new QHBoxLayout;
    QLabel* title = pageTitle(this);
    setTextKey(title, "startup.title");
    topBar->addWidget(title);
    layout->addLayout(topBar);
    // Four buttons and the title do not fit one row of the smallest window
    // in English: the buttons take the row under it.
    auto* actions = new QHBoxLayout;
    // The buttons start with empty texts. This one gets a fixed key, while the other three carry
    // counts and are labelled by _sync.
    _scanButton = pageButton({}, "search", "filled", QStringLiteral("scanButton"), this);
    setTextKey(_scanButton, "startup.scan");
    _disableButton = pageButton({}, "power_settings_new", "tonal", QStringLiteral("disableButton"), this);
    _enableButton = pageButton({}, "play_arrow", "tonal", QStringLiteral("enableButton"), this);
    _deleteButton = pageButton({}, "delete", "tonal", QStringLiteral("deleteButton"), this);
    actions->addWidget(_scanButton);
    actions->addWidget(_disableButton);
    actions->addWidget(_enableButton);
    actions->addWidget(_deleteButton);
    actions->addStretch();
    layout->addLayout(actions);

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("startupBody"));
    _idleHint = _buildIdleHint();
    _loading = _buildLoading();
    _errorView = _buildErrorView();
    _scannedView = _buildScannedView();
    // Views are switched by pointer in _sync, so their order in the stack has no meaning there.
    for (QWidget* view : {_idleHint, _loading, _errorView, _scannedView}) _body->addWidget(view);
    layout->addWidget(_body, 1);

    connect(_scanButton, &QPushButton::clicked, &_provider, &StartupProvider::scan);
    // Disabling and enabling take nothing away, so they need no confirmation.
    connect(_disableButton, &QPushButton::clicked, &_provider, &StartupProvider::disableSelected);
    connect(_enableButton, &QPushButton::clicked, &_provider, &StartupProvider::enableSelected);
    // Deleting is the one action routed through a dialog instead of straight to the provider.
    connect(_deleteButton, &QPushButton::clicked, this, &StartupManagerScreen::_confirmAndRemove);
    connect(_delegate, &StartupItemDelegate::sourceToggleRequested, this,
            [this](StartupSource source, bool value) { _provider.toggleSource(source, value); });
    connect(_delegate, &StartupItemDelegate::copyRequested, this, &StartupManagerScreen::_copyCommand);
    connect(&_provider, &StartupProvider::changed, this, &StartupManagerScreen::_sync);
    // Without this first call the three counting buttons would stay blank until the provider's
    // first signal.
    _sync();
}

// The button here starts the same scan as the one in the top row. _sync does not disable it, but
// replaces this view once the status is no longer idle.
QWidget* StartupManagerScreen::_buildIdleHint() {
    auto* iconWidget = iconLabel("power_settings_new", 56, startup_page::color(palette(), "outline"), this);
    auto* text = new QLabel(this);
    setTextKey(text, "startup.idle");
    text->setObjectName(QStringLiteral("idleText"));
    auto* scan = iconButton("search", "startup.scan", QStringLiteral("idleScanButton"), this);
    connect(scan, &QPushButton::clicked, &_provider, &StartupProvider::scan);
    QWidget* view = centred(this, {iconWidget, text, scan});
    view->setObjectName(QStringLiteral("startupIdleHint"));
    return view;
}

QWidget* StartupManagerScreen::_buildLoading() {
    const WorkingLine loading = workingPage(QStringLiteral("loadingText"), this);
    // The label is kept because one view serves both scanning and removing; _sync writes the
    // fitting text before showing it.
    _loadingText = loading.text;
    QWidget* view = loading.widget;
    view->setObjectName(QStringLiteral("startupLoading"));
    return view;
}

// The label stays empty until _sync meets the error status. Word wrap lets a long message break
// over several lines.
QWidget* StartupManagerScreen::_buildErrorView() {
    _errorText = new QLabel(this);
    _errorText->setObjectName(QStringLiteral("errorText"));
    _errorText->setWordWrap(true);
    QWidget* view = centred(this, {iconLabel("error", 48, startup_page::color(palette(), "error"), this), _errorText});
    view->setObjectName(QStringLiteral("startupError"));
    return view;
}

// Serves both the scanned and the reported status. All parts are created at once, and _sync then
// shows or hides them, so nothing is rebuilt after a scan.
QWidget* StartupManagerScreen::_buildScannedView() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("startupScanned"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    _emptyText = new QLabel(view);
    setTextKey(_emptyText, "startup.none");
    _emptyText->setObjectName(QStringLiteral("emptyText"));
    _emptyText->setAlignment(Qt::AlignCenter);
    // This text and the list have the same stretch, and _sync shows only one of them at a time, so
    // the visible one fills the free height.
    layout->addWidget(_emptyText, 1);

    _summaryCard = card(QStringLiteral("summaryCard"), "container", view);
    auto* summary = new QHBoxLayout(_summaryCard);
    _summaryText = new QLabel(_summaryCard);
    _summaryText->setObjectName(QStringLiteral("summaryText"));
    // Works on a copy of the label's font, so the family and other traits stay as they were and
    // only size and weight change.
    QFont semiBold = _summaryText->font();
    semiBold.setPixelSize(16);
    semiBold.setWeight(QFont::DemiBold);
    _summaryText->setFont(semiBold);
    _selectedText = new QLabel(_summaryCard);
    _selectedText->setObjectName(QStringLiteral("selectedText"));
    summary->addWidget(_summaryText);
    summary->addStretch();
    summary->addWidget(_selectedText);
    layout->addWidget(_summaryCard);

    _reportBanner = card(QStringLiteral("reportBanner"), "secondary", view);
    auto* banner = new QHBoxLayout(_reportBanner);
    banner->addWidget(iconLabel("check_circle", 20, startup_page::color(palette(), "primary"), _reportBanner));
    _reportText = new QLabel(_reportBanner);
    _reportText->setObjectName(QStringLiteral("reportText"));
    QFont bannerFont = _reportText->font();
    bannerFont.setWeight(QFont::DemiBold);
    _reportText->setFont(bannerFont);
    banner->addWidget(_reportText);
    banner->addStretch();
    layout->addWidget(_reportBanner);

    _list = new QListView(view);
    _list->setObjectName(QStringLiteral("startupList"));
    _list->setModel(_model);
    _list->setItemDelegate(_delegate);
    _list->setFrameShape(QFrame::NoFrame);
    // The ticks belong to the provider, and the view's own selection would be a second,
    // conflicting notion of what is selected.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, Qt reports mouse moves only while a button is held, and the delegate could
    // not follow the pointer over a row.
    _list->setMouseTracking(true);
    _list->viewport()->setAutoFillBackground(false);
    setNameKey(_list, "startup.title");
    giveRowKeys(_list, {[this](const QModelIndex& index) {
                            // Enter on a group header ticks the whole group; on an item it copies the command.
                            const auto source =
                                static_cast<StartupSource>(index.data(StartupItemModel::SourceRole).toInt());
                            // The value passed is always true, so pressing Enter again on a header
                            // does not clear its group.
                            if (index.data(StartupItemModel::KindRole).toInt() == StartupItemModel::HeaderRow)
                                _provider.toggleSource(source, true);
                            else
                                _copyCommand(index.data(StartupItemModel::CommandRole).toString());
                        },
                        [this](const QModelIndex& index, const QPoint& at) { _showMenu(index, at); },
                        {}});
    layout->addWidget(_list, 1);
    return view;
}

void StartupManagerScreen::changeEvent(QEvent* event) {
    // Three sources of text need renewing: widgets with a key, the labels in the model, and the
    // texts with counts, which have no key and are written by _sync.
    if (event->type() == QEvent::LanguageChange) {
        retranslateKeys(this);
        _model->relabel();
        _sync();
    }
    QWidget::changeEvent(event);
}

// Rebuilds the display from the provider's present state and keeps nothing between calls, so it
// may run at any time and as often as needed once the views exist.
void StartupManagerScreen::_sync() {
    const Status status = _provider.status();
    // While busy, all four top buttons are locked, so none of them can start a second operation
    // over a running one.
    const bool busy = _provider.isBusy();
    const int selected = _provider.selectedCount();
    _scanButton->setEnabled(!busy);
    // Hidden while a removal runs, and locked too: the removal works on the
    // ticks as they were when it began.
    _scannedView->setEnabled(status != Status::removing);
    // If the provider counts 3 ticked items as enabled, 2 as disabled and 5 in all, the buttons
    // offer to disable 3, enable 2 and delete 5.
    const int toDisable = _provider.selectedEnabledCount();
    const int toEnable = _provider.selectedDisabledCount();
    _disableButton->setText(appText("startup.disableSelected", {{QStringLiteral("n"), toDisable}}));
    _disableButton->setEnabled(toDisable > 0 && !busy);
    _enableButton->setText(appText("startup.enableSelected", {{"n", toEnable}}));
    _enableButton->setEnabled(toEnable > 0 && !busy);
    // The enable button disappears when nothing ticked is disabled; the disable and delete buttons
    // remain in view, greyed out.
    _enableButton->setVisible(toEnable > 0);
    _deleteButton->setText(appText("startup.deleteSelected", {{"n", selected}}));
    _deleteButton->setEnabled(selected > 0 && !busy);
    // Tells which operation the removing and reported statuses refer to, since disabling, enabling
    // and deleting share both.
    const StartupProvider::Action action = _provider.action();

    switch (status) {
        case Status::idle: _body->setCurrentWidget(_idleHint); break;
        case Status::scanning:
        case Status::removing:
            // Scanning and removing share this branch because they show the same view and differ
            // only in the text, which for removing depends on the action.
            if (status == Status::scanning) {
                _loadingText->setText(appText("startup.scanning"));
            } else if (action == StartupProvider::Action::disable) {
                _loadingText->setText(appText("startup.removing"));
            } else {
                _loadingText->setText(
                    appText(action == StartupProvider::Action::enable ? "startup.enabling" : "startup.deleting"));
            }
            _body->setCurrentWidget(_loading);
            break;
        case Status::error:
            // The provider's error text is itself looked up through appText, with a general text
            // in its place when no error is set. The result then fills the "err" slot of the outer
            // message.
            _errorText->setText(
                appText("page.scanFailed",
                        {{QStringLiteral("err"),
                          appText(_provider.error() ? _provider.errorText() : QStringLiteral("page.unknownError"))}}));
            _body->setCurrentWidget(_errorView);
            break;
        case Status::scanned:
        case Status::reported: {
            // An empty list leaves only the empty text visible: the summary, the list and the
            // report banner are all hidden, even if a report exists.
            const bool empty = _provider.items().empty();
            _emptyText->setVisible(empty);
            _summaryCard->setVisible(!empty);
            _list->setVisible(!empty);
            _summaryText->setText(appText("startup.summary", {{QStringLiteral("n"), qint64(_provider.items().size())},
                                                              {QStringLiteral("registry"), _provider.registryCount()},
                                                              {QStringLiteral("folder"), _provider.folderCount()}}));
            _selectedText->setText(appText("startup.selected", {{QStringLiteral("n"), selected}}));
            const auto& report = _provider.report();
            _reportBanner->setVisible(!empty && report.has_value());
            // A report with 4 items done and 1 failure gives n = 4 and failed = 1 whatever the
            // action; the action only selects the wording.
            if (report && action == StartupProvider::Action::disable) {
                _reportText->setText(
                    appText("startup.report", {{QStringLiteral("n"), qint64(report->itemsDeleted)},
                                               {QStringLiteral("failed"), qint64(report->failures.size())}}));
            } else if (report) {
                _reportText->setText(appText(
                    action == StartupProvider::Action::enable ? "startup.enabledReport" : "startup.deletedReport",
                    {{"n", qint64(report->itemsDeleted)}, {"failed", qint64(report->failures.size())}}));
            }
            _body->setCurrentWidget(_scannedView);
            break;
        }
    }
}

// The dialog is given the count and whether elevation is needed as they stand when it opens. exec
// waits for the answer, and anything but acceptance leaves the items alone. The delete button is
// enabled only with a selection, so the count is above zero when it is clicked.
void StartupManagerScreen::_confirmAndRemove() {
    StartupConfirmDialog dialog(_provider.selectedCount(), _provider.hasElevationRequiredSelection(), this);
    if (dialog.exec() == QDialog::Accepted) _provider.removeSelected();
}

void StartupManagerScreen::_showMenu(const QModelIndex& index, const QPoint& globalPos) {
    // A header row stands for a group and has no command or file of its own, so it gets no menu.
    if (index.data(StartupItemModel::KindRole).toInt() == StartupItemModel::HeaderRow) return;
    const std::string id = index.data(StartupItemModel::IdRole).toString().toStdString();
    const auto& items = _provider.items();
    // The row supplies only an id, and the item is looked up in the provider's current list. If it
    // is no longer there, no menu opens.
    const auto item = std::find_if(items.begin(), items.end(), [&id](const StartupItem& i) { return i.id == id; });
    if (item == items.end()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("startup.menu"));
    // popup returns at once, so the menu has to live on after this method; closing it deletes it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The action captures its own copy of the command, because the item's place in the provider's
    // list may be gone by the time the user clicks.
    const QString command = QString::fromStdString(item->command);
    menu->addAction(appText("startup.copyCommand"), this, [this, command] { _copyCommand(command); });
    // The folder entry appears only when the command leads to an existing file. Its messages stay
    // for 4000 ms, against 1000 ms for the copy notice.
    if (const auto target = targetOnDisk(*item))
        addShowInFolder(menu, *target, this, [this](const QString& text) { emit snackBarRequested(text, 4000); });
    menu->popup(globalPos);
}

// Shared by the delegate's copy request, Enter on an item and the context menu, so all three give
// the same notice.
void StartupManagerScreen::_copyCommand(const QString& command) {
    QApplication::clipboard()->setText(command);
    emit snackBarRequested(appText("startup.commandCopied"), 1000);
}

}  // namespace kelvane
