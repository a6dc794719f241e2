#include "presentation/screens/history_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "presentation/delegates/history_delegate.h"
#include "presentation/models/history_model.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/busy_indicator.h"
#include "presentation/widgets/confirm_dialog.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/report_banner.h"

namespace kelvane {

using Status = HistoryProvider::Status;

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
    static_cast<QHBoxLayout*>(top.bar->layout())->insertWidget(1, _refresh);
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
    _results = std::make_unique<ResultList>(resultList(QStringLiteral("historyList"), body));
    _model = new HistoryModel(_provider, this);
    _delegate = new HistoryDelegate(this);
    _results->list->setModel(_model);
    _results->list->setItemDelegate(_delegate);
    _results->list->setMouseTracking(true);
    layout->addWidget(_results->stack, 1);
    page->addWidget(divider(this));
    page->addWidget(body, 1);

    connect(_restore, &QPushButton::clicked, this, &HistoryScreen::_confirmAndRestore);
    connect(_refresh, &QPushButton::clicked, &_provider, &HistoryProvider::reload);
    connect(_delegate, &HistoryDelegate::expandRequested, _model, &HistoryModel::toggleExpanded);
    connect(&_provider, &HistoryProvider::changed, this, &HistoryScreen::_sync);
    _retranslate();
}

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
    _refresh->setIcon(MaterialIcon::icon("refresh", schemeColor(_refresh, "primary")));
    _restore->setIcon(MaterialIcon::icon("restore", schemeColor(_restore, "onPrimary")));
    _results->emptyText->setText(appText("history.empty"));
    _sync();
    _results->list->viewport()->update();
}

void HistoryScreen::_sync() {
    const Status status = _provider.status();
    const int selected = _provider.selectedCount();
    _restore->setText(appText("history.restoreButton", {{"n", QString::number(selected)}}));
    _restore->setEnabled(selected > 0 && !_provider.isBusy());
    _refresh->setEnabled(!_provider.isBusy());
    _results->stack->setEnabled(status != Status::restoring);
    _busy->setVisible(_provider.isBusy());

    QString line;
    if (status == Status::loading) line = appText("history.loading");
    if (status == Status::restoring) line = appText("history.restoring");
    if (status == Status::error)
        line = appText("history.loadError", {{"error", QString::fromStdString(_provider.error().value_or(""))}});
    if (line.isEmpty() && _provider.skippedLines() > 0)
        line = appText("history.skipped", {{"n", QString::number(_provider.skippedLines())}});
    _status->setText(line);
    _statusRow->setVisible(!line.isEmpty() || _provider.isBusy());

    if (const auto& results = _provider.lastRestore()) {
        int restored = 0;
        for (const RestoreResult& r : *results) restored += r.outcome == RestoreOutcome::restored;
        QString detail;
        for (const RestoreResult& r : *results) {
            if (r.outcome == RestoreOutcome::restored) continue;
            detail = QString::fromStdString(r.path) + QStringLiteral(": ") +
                     appText(QStringLiteral("restore.") + QString::fromUtf8(restoreOutcomeId(r.outcome)));
            break;
        }
        _banner->show(appText("history.report", {{"restored", QString::number(restored)},
                                                 {"failed", QString::number(results->size() - restored)}}),
                      detail);
    } else {
        _banner->hide();
    }
    _results->stack->setCurrentIndex(_provider.runs().empty() ? 0 : 1);
}

void HistoryScreen::_confirmAndRestore() {
    const int count = _provider.selectedCount();
    const bool yes = ConfirmDialog::ask(this, [count] {
        return ConfirmDialog::Texts{appText("history.confirmTitle"),
                                    {{appText("history.confirmBody", {{"n", QString::number(count)}}), false}},
                                    appText("history.confirm")};
    });
    if (yes) _provider.restoreSelected();
}

}  // namespace kelvane
