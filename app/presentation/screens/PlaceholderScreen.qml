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
            color: AppColors.outlineVariant
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppLocalizations.t(page.destination.labelKey)
            color: AppColors.onSurfaceVariant
            font.pixelSize: 22
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppLocalizations.t("common.empty")
            color: AppColors.outline
            font.pixelSize: 14
        }
    }
}
