import QtQuick
import QtQuick.Controls

// The cleanup reminder: "Scan now" answers yes; "Later", Escape or a press
// outside answer no.
Dialog {
    id: dialog
    property int days: 0
    signal scanNow()
    signal later()

    property bool _yes: false

    objectName: "reminderDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: 24
    topPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: AppLocalizations.t("schedule.reminderTitle")

    // The style's own dim colour is light in the dark theme and washes the
    // page out; Material 3 dims with black at 32 % in both themes.
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 28
        color: Theme.colors.surfaceContainerHigh
    }
    header: Text {
        padding: 24
        bottomPadding: 8
        text: dialog.title
        color: Theme.colors.onSurface
        font.pixelSize: 24
    }
    contentItem: Text {
        objectName: "reminderBody"
        text: AppLocalizations.t("schedule.reminderBody", { "days": dialog.days })
        color: Theme.colors.onSurfaceVariant
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 24
        topPadding: 0
        spacing: 8
        FilledButton {
            objectName: "reminder.scanNow"
            text: AppLocalizations.t("schedule.scanNow")
            onClicked: { dialog._yes = true; dialog.close() }
        }
        TextButton {
            objectName: "reminder.later"
            text: AppLocalizations.t("schedule.later")
            onClicked: dialog.close()
        }
    }

    onAboutToShow: _yes = false
    onClosed: _yes ? scanNow() : later()
}
