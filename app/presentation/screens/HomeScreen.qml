import QtQuick
import QtQuick.Layouts
import "../widgets"

// Navigation on the left, the selected page on the right. Only the selected
// page exists: choosing another destination replaces it, while everything
// that matters lives in the state holders and survives the switch.
Item {
    id: home
    objectName: "homeScreen"

    property int selectedIndex: 0
    property bool _reminderChecked: false

    // The pages of later features replace their placeholder here.
    readonly property var destinations: [
        { labelKey: "nav.junk", icon: "cleaning_services", selectedIcon: "cleaning_services", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.residue", icon: "app_registration", selectedIcon: "app_registration", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.largeFiles", icon: "find_in_page", selectedIcon: "find_in_page", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.duplicates", icon: "file_copy", selectedIcon: "file_copy", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.startup", icon: "power_settings_new", selectedIcon: "power_settings_new", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.disk", icon: "pie_chart_outline", selectedIcon: "pie_chart", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.programs", icon: "inventory_2", selectedIcon: "inventory_2", page: "PlaceholderScreen.qml" },
        { labelKey: "nav.settings", icon: "settings", selectedIcon: "settings", page: "SettingsScreen.qml" }
    ]

    function select(index) {
        selectedIndex = index
    }

    function _showPage() {
        const destination = destinations[selectedIndex]
        pageLoader.source = ""
        pageLoader.setSource(destination.page, { "destination": destination })
    }

    onSelectedIndexChanged: _showPage()
    Component.onCompleted: {
        _showPage()
        if (App.firstFrameDrawn) _maybeShowReminder()
    }

    // Once per start, a moment after the window first shows.
    function _maybeShowReminder() {
        if (_reminderChecked) return
        _reminderChecked = true
        reminderDelay.start()
    }
    Connections {
        target: App
        function onFirstFrameDrawnChanged() { home._maybeShowReminder() }
    }
    Timer {
        id: reminderDelay
        objectName: "reminderDelay"
        interval: 600
        onTriggered: {
            if (!ScheduleProvider.isDue()) return
            reminder.days = ScheduleProvider.reminderDays()
            reminder.open()
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SidebarNav {
            Layout.fillHeight: true
            destinations: home.destinations
            selectedIndex: home.selectedIndex
            onChosen: (index) => home.select(index)
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.colors.outlineVariant
        }
        Loader {
            id: pageLoader
            objectName: "pageLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    ReminderDialog {
        id: reminder
        onScanNow: {
            ScheduleProvider.markRanNow()
            home.select(0)
        }
        onLater: ScheduleProvider.snooze()
    }
}
