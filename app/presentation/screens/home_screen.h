#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "presentation/widgets/list_places.h"

namespace kelvane {

class ReminderDialog;
class ScheduleProvider;
class SidebarNav;
class SnackBar;
struct StateHolders;

// The window's only top-level widget: the navigation bar, a one-pixel
// divider and the page of the selected destination. Only the selected page
// exists; choosing another destination deletes it and builds the new one, so
// whatever must survive a switch lives in the state holders, except where the
// page's lists stood, which the window keeps for each page. Once per start,
// 600 ms after the first frame, it offers the cleanup reminder.
class HomeScreen : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool reminderChecked READ reminderChecked)

public:
    // Builds a destination's page as a child of `parent`. A page that
    // declares snackBarRequested(QString text, int durationMs) gets the
    // snack bar.
    using PageFactory = std::function<QWidget*(QWidget* parent)>;
    struct Destination {
        QString labelKey;
        QString icon;
        QString selectedIcon;
        QString pageName;  // the page's objectName when it sets none: "page.<pageName>"
        PageFactory page;  // empty: a placeholder with the label and symbol
    };
    // The eight destinations, in navigation order (destinations.cpp); each
    // page gets only the holders it binds.
    static QList<Destination> destinations(const StateHolders& holders);

    // `schedule` answers the start-up reminder.
    HomeScreen(ScheduleProvider& schedule, QList<Destination> destinations, QWidget* parent = nullptr);

    int selectedIndex() const { return _selected; }
    QWidget* page() const { return _page; }
    SidebarNav* navigation() const { return _nav; }
    bool reminderChecked() const { return _reminderChecked; }

public slots:
    void select(int index);
    // Starts the reminder's 600 ms wait the first time it is called.
    void maybeShowReminder();

signals:
    void selectedIndexChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void _showPage();
    void _relabel();

    ScheduleProvider& _schedule;
    QList<Destination> _destinations;
    int _selected = 0;
    SidebarNav* _nav;
    QWidget* _pageHost;
    QPointer<QWidget> _page;
    std::map<int, ListPlaces> _listPlaces;  // by destination
    SnackBar* _snackBar;
    ReminderDialog* _reminder;
    QTimer* _reminderDelay;
    bool _reminderChecked = false;
};

}  // namespace kelvane
