/*
 * Holds the navigation bar next to one page at a time, with snack bar messages and the scan
 * reminder on top. Choosing an entry runs select, which keeps the old page's list places, and then
 * _showPage, which drops that page and builds the new one. Pages do not survive being left, so
 * whatever should last longer has to be kept outside them.
 */
#include "presentation/screens/home_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/providers/schedule_provider.h"
#include "presentation/screens/placeholder_screen.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/reminder_dialog.h"
#include "presentation/widgets/sidebar_nav.h"
#include "presentation/widgets/snack_bar.h"

namespace kelvane {

namespace {

class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colour is looked up at each painting, so a repaint after a theme change is enough to
        // update the line.
        QPainter(this).fillRect(rect(), AppStyle::color(QStringLiteral("outlineVariant")));
    }
};

}  // namespace

HomeScreen::HomeScreen(ScheduleProvider& schedule, QList<Destination> destinations, QWidget* parent)
    : QWidget(parent), _schedule(schedule), _destinations(std::move(destinations)) {
    setObjectName(QStringLiteral("homeScreen"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    _nav = new SidebarNav(this);
    QList<SidebarNav::Entry> entries;
    for (const Destination& d : _destinations) entries.append({d.icon, d.selectedIcon, appText(d.labelKey)});
    _nav->setEntries(entries);
    connect(_nav, &SidebarNav::chosen, this, &HomeScreen::select);

    _pageHost = new QWidget(this);
    _pageHost->setObjectName(QStringLiteral("pageHost"));
    auto* pageLayout = new QVBoxLayout(_pageHost);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    row->addWidget(_nav);
    row->addWidget(new Divider(this));
    row->addWidget(_pageHost, 1);

    _snackBar = new SnackBar(_pageHost);
    _reminder = new ReminderDialog(this);
    connect(_reminder, &ReminderDialog::scanNow, this, [this] {
        _schedule.markRanNow();
        // Opens the first destination but starts no scan itself; if that page is already shown,
        // select returns without doing anything.
        select(0);
    });
    connect(_reminder, &ReminderDialog::later, this, [this] { _schedule.snooze(); });

    _reminderDelay = new QTimer(this);
    _reminderDelay->setObjectName(QStringLiteral("reminderDelay"));
    _reminderDelay->setSingleShot(true);
    _reminderDelay->setInterval(600);
    connect(_reminderDelay, &QTimer::timeout, this, [this] {
        // Whether a scan is due is asked when the 600 milliseconds are over, not when the timer
        // starts.
        if (_schedule.isDue()) _reminder->open(_schedule.reminderDays());
    });

    // Indexes the destinations at once, so the list given to the constructor must not be empty.
    _showPage();
}

void HomeScreen::select(int index) {
    if (index < 0 || index >= _destinations.size() || index == _selected) return;
    // Has to come before _selected changes, or the old page's places would be filed under the new
    // page's index.
    if (_page) _listPlaces[_selected].keep(*_page);
    _selected = index;
    // _selected is already set, so should the bar answer with chosen, the check at the top ends
    // that call.
    _nav->setSelectedIndex(index);
    _showPage();
    emit selectedIndexChanged();
}

void HomeScreen::_showPage() {
    if (_page) {
        // Deleted later: the click that chose the new page may have come
        // from inside the old one.
        _page->hide();
        _page->deleteLater();
        _pageHost->layout()->removeWidget(_page);
    }
    const Destination& destination = _destinations[_selected];
    QWidget* page = destination.page ? destination.page(_pageHost)
                                     : new PlaceholderScreen(destination.labelKey, destination.icon, _pageHost);
    if (page->objectName().isEmpty()) page->setObjectName(QStringLiteral("page.") + destination.pageName);
    // Pages share no base class with this signal, so the meta object is asked by signature, which
    // Qt stores without spaces. Connecting by name is needed because the page is known here just
    // as a QWidget.
    if (page->metaObject()->indexOfSignal("snackBarRequested(QString,int)") >= 0) {
        connect(page, SIGNAL(snackBarRequested(QString, int)), _snackBar, SLOT(showMessage(QString, int)));
    }
    _pageHost->layout()->addWidget(page);
    page->show();
    _listPlaces[_selected].restore(*page);
    _page = page;
    // The new page is a later child of the same host and would cover the snack bar.
    _snackBar->raise();
}

void HomeScreen::maybeShowReminder() {
    // One check per home screen, however often this is called.
    if (_reminderChecked) return;
    _reminderChecked = true;
    _reminderDelay->start();
}

void HomeScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _relabel();
    QWidget::changeEvent(event);
}

// Covers the bar and the reminder; pages get the language event from Qt as child widgets and
// answer it themselves.
void HomeScreen::_relabel() {
    QStringList labels;
    for (const Destination& d : _destinations) labels.append(appText(d.labelKey));
    _nav->setLabels(labels);
    _reminder->retranslate();
}

}  // namespace kelvane
