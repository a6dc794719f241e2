#include "presentation/screens/installed_programs_screen.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/services/uninstaller_service.h"
#include "presentation/delegates/installed_program_delegate.h"
#include "presentation/models/installed_programs_model.h"
#include "presentation/providers/installed_programs_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/programs_header.h"
#include "presentation/widgets/row_keys.h"
#include "presentation/widgets/show_in_folder.h"

namespace kelvane {
namespace {

constexpr int kCopiedMs = 1000;
constexpr int kSnackBarMs = 4000;

// The values double as page indexes of _body: the constructor inserts the pages at 0, 1 and 2 and
// _sync switches by the same names. A new page needs its insertWidget call in the matching
// position.
enum BodyPage { busyPage, messagePage, listPage };

}  // namespace

InstalledProgramsScreen::InstalledProgramsScreen(InstalledProgramsProvider& provider, ThemeProvider& theme,
                                                 QWidget* parent)
    : QWidget(parent), _provider(provider), _theme(theme) {
    setObjectName(QStringLiteral("page.programs"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const ActionBar topBar = actionBar(QStringLiteral("programs.refresh"), this);
    _title = topBar.title;
    _refresh = topBar.action;
    connect(_refresh, &QPushButton::clicked, &_provider, &InstalledProgramsProvider::refresh);
    page->addWidget(topBar.bar);

    _header = new ProgramsHeader(provider, theme, this);
    page->addWidget(_header);
    page->addWidget(divider(this));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("programs.body"));
    const WorkingLine loading = workingPage(QStringLiteral("programs.loading"), nullptr);
    _loadingText = loading.text;
    _body->insertWidget(busyPage, loading.widget);

    _message = new QLabel;
    _message->setObjectName(QStringLiteral("programs.message"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    _body->insertWidget(messagePage, _message);

    _list = new QListView;
    _list->setObjectName(QStringLiteral("programs.list"));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setUniformItemSizes(false);
    _list->setMouseTracking(true);
    // Rows are laid out as they scroll into view, not all at once.
    _list->setLayoutMode(QListView::Batched);
    _model = new InstalledProgramsModel(provider, this);
    _delegate = new InstalledProgramDelegate(theme, this);
    _list->setModel(_model);
    _list->setItemDelegate(_delegate);
    connect(_delegate, &InstalledProgramDelegate::uninstallRequested, this, [this](const QModelIndex& index) {
        if (const InstalledProgram* program = _model->program(index.row())) {
            _confirmUninstall(InstalledProgram(*program));
        }
    });
    connect(_delegate, &InstalledProgramDelegate::menuRequested, this, &InstalledProgramsScreen::_showMenu);
    giveRowKeys(_list, {[this](const QModelIndex& index) {
                            const InstalledProgram* program = _model->program(index.row());
                            if (program && program->uninstallString) _confirmUninstall(InstalledProgram(*program));
                        },
                        [this](const QModelIndex& index, const QPoint& at) { _showMenu(index, at); },
                        {}});
    _body->insertWidget(listPage, _list);
    page->addWidget(_body, 1);

    connect(&_provider, &InstalledProgramsProvider::changed, this, &InstalledProgramsScreen::_sync);
    connect(&_theme, &ThemeProvider::colorsChanged, this, &InstalledProgramsScreen::_applyColors);
    _applyColors();
    _retranslate();
}

void InstalledProgramsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

// Runs on every show, so two checks guard the load. A status other than idle means a load has
// begun or ended already, and the flag stops a second refresh when the page is hidden and shown
// again before the timer fires.
void InstalledProgramsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_firstLoadRequested || _provider.status() != InstalledProgramsProvider::Status::idle) return;
    _firstLoadRequested = true;
    // After this frame, so the page appears at once with its progress indicator.
    QTimer::singleShot(0, &_provider, &InstalledProgramsProvider::refresh);
}

void InstalledProgramsScreen::_retranslate() {
    _title->setText(appText("programs.title"));
    _refresh->setText(appText("programs.refresh"));
    _loadingText->setText(appText("look.programsLoading"));
    _header->retranslate();
    _delegate->setLabels({appText("programs.publisher"), appText("programs.version"),
                          appText("programs.installLocation"), appText("programs.installDate"),
                          appText("programs.uninstall"), appText("programs.more")});
    _list->setAccessibleName(appText("programs.title"));
    _retranslateUninstallDialog();
    _sync();
    // Row heights depend on the labels; have the list measure again.
    _list->doItemsLayout();
}

void InstalledProgramsScreen::_applyColors() {
    _refresh->setIcon(MaterialIcon::icon("refresh", schemeColor(_refresh, "onPrimary")));
    _list->viewport()->update();
}

void InstalledProgramsScreen::_sync() {
    using Status = InstalledProgramsProvider::Status;
    const Status status = _provider.status();
    _refresh->setEnabled(status != Status::loading);
    const int count = _provider.filteredCount();
    _header->setCountText(appText("programs.count", {{QStringLiteral("n"), count}}));
    _header->syncSort();
    switch (status) {
        case Status::idle:
        case Status::loading: _body->setCurrentIndex(busyPage); break;
        case Status::error:
            _message->setText(_provider.error() ? appText(*_provider.error()) : appText("common.failed"));
            _body->setCurrentIndex(messagePage);
            break;
        case Status::loaded:
            if (count == 0) {
                _message->setText(appText("common.empty"));
                _body->setCurrentIndex(messagePage);
            } else {
                _body->setCurrentIndex(listPage);
            }
            break;
    }
}

void InstalledProgramsScreen::_copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    emit snackBarRequested(appText("common.copied"), kCopiedMs);
}

void InstalledProgramsScreen::_showMenu(const QModelIndex& index, const QPoint& globalPos) {
    const InstalledProgram* program = _model->program(index.row());
    if (!program) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("programs.menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString keyPath = QString::fromStdString(program->keyPath);
    menu->addAction(appText("programs.copyKey"), this, [this, keyPath] { _copy(keyPath); });
    if (program->uninstallString) {
        const QString command = QString::fromStdString(*program->uninstallString);
        menu->addAction(appText("programs.copyCommand"), this, [this, command] { _copy(command); });
    }
    if (program->installLocation)
        addShowInFolder(menu, *program->installLocation, this,
                        [this](const QString& text) { emit snackBarRequested(text, kSnackBarMs); });
    menu->popup(globalPos);
}

void InstalledProgramsScreen::_confirmUninstall(const InstalledProgram& program) {
    _uninstallName = QString::fromStdString(program.name);
    _uninstallCommand = QString::fromStdString(program.uninstallString.value_or(""));
    auto* dialog = new QMessageBox(this);
    dialog->setObjectName(QStringLiteral("programs.uninstallDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIcon(QMessageBox::NoIcon);
    // Plain text: the name and command come from the registry and may hold
    // anything, markup included.
    dialog->setTextFormat(Qt::PlainText);
    QPushButton* cancel = dialog->addButton(QString(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("programs.cancelUninstall"));
    QPushButton* confirm = dialog->addButton(QString(), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("programs.confirmUninstall"));
    _uninstallDialog = dialog;
    _retranslateUninstallDialog();
    dialog->setDefaultButton(confirm);
    connect(dialog, &QMessageBox::buttonClicked, this, [this, confirm, program](QAbstractButton* button) {
        if (button != confirm) return;
        const bool started = UninstallerService::launch(program);
        emit snackBarRequested(
            started ? appText("programs.uninstallStarted")
                    : appText("programs.uninstallFailed", {{QStringLiteral("err"), QStringLiteral("-")}}),
            kSnackBarMs);
    });
    dialog->open();
}

void InstalledProgramsScreen::_retranslateUninstallDialog() {
    if (!_uninstallDialog) return;
    _uninstallDialog->setWindowTitle(appText("programs.uninstallTitle"));
    _uninstallDialog->setText(appText("programs.uninstallBody", {{QStringLiteral("name"), _uninstallName},
                                                                 {QStringLiteral("cmd"), _uninstallCommand}}));
    if (auto* cancel = _uninstallDialog->findChild<QPushButton*>(QStringLiteral("programs.cancelUninstall")))
        cancel->setText(appText("common.cancel"));
    if (auto* confirm = _uninstallDialog->findChild<QPushButton*>(QStringLiteral("programs.confirmUninstall")))
        confirm->setText(appText("programs.uninstall"));
}

}  // namespace kelvane
