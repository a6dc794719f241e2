#include "presentation/screens/installed_programs_screen.h"

#include <QClipboard>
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
#include "presentation/providers/locale_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/busy_indicator.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/programs_header.h"

namespace kelvane {
namespace {

constexpr int kCopiedMs = 1000;
constexpr int kSnackBarMs = 4000;

enum BodyPage { busyPage, messagePage, listPage };

}  // namespace

InstalledProgramsScreen::InstalledProgramsScreen(InstalledProgramsProvider& provider, LocaleProvider& locale,
                                                 ThemeProvider& theme, QWidget* parent)
    : QWidget(parent), _provider(provider), _locale(locale), _theme(theme), _texts(locale.effective().toStdString()) {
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
    auto* busyPageWidget = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPageWidget);
    _busy = new BusyIndicator(40, busyPageWidget);
    busyLayout->addWidget(_busy, 0, Qt::AlignCenter);
    _body->insertWidget(busyPage, busyPageWidget);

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
    _body->insertWidget(listPage, _list);
    page->addWidget(_body, 1);

    connect(&_provider, &InstalledProgramsProvider::changed, this, &InstalledProgramsScreen::_sync);
    connect(&_locale, &LocaleProvider::changed, this, &InstalledProgramsScreen::_retranslate);
    connect(&_theme, &ThemeProvider::colorsChanged, this, &InstalledProgramsScreen::_applyColors);
    _applyColors();
    _retranslate();
}

QString InstalledProgramsScreen::_t(const char* key, const AppLocalizations::Params& params) const {
    return QString::fromStdString(_texts.t(key, params));
}

void InstalledProgramsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_firstLoadRequested || _provider.status() != InstalledProgramsProvider::Status::idle) return;
    _firstLoadRequested = true;
    // After this frame, so the page appears at once with its progress indicator.
    QTimer::singleShot(0, &_provider, &InstalledProgramsProvider::refresh);
}

void InstalledProgramsScreen::_retranslate() {
    _texts = AppLocalizations(_locale.effective().toStdString());
    _title->setText(_t("programs.title"));
    _refresh->setText(_t("programs.refresh"));
    _header->setSearchHint(_t("programs.search"));
    _delegate->setLabels({_t("programs.publisher"), _t("programs.version"), _t("programs.installLocation"),
                          _t("programs.installDate"), _t("programs.uninstall")});
    _sync();
    // Row heights depend on the labels; have the list measure again.
    _list->doItemsLayout();
}

void InstalledProgramsScreen::_applyColors() {
    _refresh->setIcon(MaterialIcon::icon("refresh", _refresh->palette().buttonText().color()));
    _busy->setColor(_theme.color("primary"));
    _list->viewport()->update();
}

void InstalledProgramsScreen::_sync() {
    using Status = InstalledProgramsProvider::Status;
    const Status status = _provider.status();
    _refresh->setEnabled(status != Status::loading);
    const int count = _provider.filteredCount();
    _header->setCountText(_t("programs.count", {{"n", std::to_string(count)}}));
    _header->syncSort();
    switch (status) {
        case Status::idle:
        case Status::loading: _body->setCurrentIndex(busyPage); break;
        case Status::error:
            _message->setText(_provider.error().value_or(_t("common.failed")));
            _body->setCurrentIndex(messagePage);
            break;
        case Status::loaded:
            if (count == 0) {
                _message->setText(_t("common.empty"));
                _body->setCurrentIndex(messagePage);
            } else {
                _body->setCurrentIndex(listPage);
            }
            break;
    }
}

void InstalledProgramsScreen::_copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    emit snackBarRequested(_t("common.copied"), kCopiedMs);
}

void InstalledProgramsScreen::_showMenu(const QModelIndex& index, const QPoint& globalPos) {
    const InstalledProgram* program = _model->program(index.row());
    if (!program) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("programs.menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString keyPath = QString::fromStdString(program->keyPath);
    menu->addAction(QStringLiteral("复制注册表键"), this, [this, keyPath] { _copy(keyPath); });
    if (program->uninstallString) {
        const QString command = QString::fromStdString(*program->uninstallString);
        menu->addAction(QStringLiteral("复制卸载命令"), this, [this, command] { _copy(command); });
    }
    menu->popup(globalPos);
}

void InstalledProgramsScreen::_confirmUninstall(const InstalledProgram& program) {
    const QString name = QString::fromStdString(program.name);
    const std::string cmd = program.uninstallString.value_or("");
    auto* dialog = new QMessageBox(this);
    dialog->setObjectName(QStringLiteral("programs.uninstallDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIcon(QMessageBox::NoIcon);
    dialog->setWindowTitle(_t("programs.uninstallTitle"));
    // Plain text: the name and command come from the registry and may hold
    // anything, markup included.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setText(_t("programs.uninstallBody", {{"name", program.name}, {"cmd", cmd}}));
    dialog->addButton(_t("common.cancel"), QMessageBox::RejectRole);
    QPushButton* confirm = dialog->addButton(_t("programs.uninstall"), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("programs.confirmUninstall"));
    dialog->setDefaultButton(confirm);
    connect(dialog, &QMessageBox::buttonClicked, this, [this, confirm, program](QAbstractButton* button) {
        if (button != confirm) return;
        const bool started = UninstallerService::launch(program);
        emit snackBarRequested(
            started ? _t("programs.uninstallStarted") : _t("programs.uninstallFailed", {{"err", "-"}}), kSnackBarMs);
    });
    dialog->open();
}

}  // namespace kelvane
