import QtQuick
import "../widgets"

// Stands in for a feature page until that feature is built.
Item {
    id: page
    property var destination: ({ labelKey: "", icon: "", selectedIcon: "" })

    objectName: "page." + destination.labelKey.replace("nav.", "")

    Column {
        anchors.centerIn: parent
        spacing: 12
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: page.destination.icon
            size: 64
            color: Theme.colors.outlineVariant
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppLocalizations.t(page.destination.labelKey)
            color: Theme.colors.onSurfaceVariant
            font.pixelSize: 22
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppLocalizations.t("common.empty")
            color: Theme.colors.outline
            font.pixelSize: 14
        }
    }
}
