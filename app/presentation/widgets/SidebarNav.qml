import QtQuick
import QtQuick.Controls

// The always-extended navigation bar: the program mark, then one entry per
// destination with its symbol and label.
Rectangle {
    id: nav

    // [{ icon, selectedIcon, labelKey }]
    property var destinations: []
    property int selectedIndex: 0
    signal chosen(int index)

    implicitWidth: 224
    color: Theme.colors.surfaceContainerLow

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        Row {
            objectName: "programMark"
            spacing: 12
            leftPadding: 4
            bottomPadding: 20
            topPadding: 8

            Rectangle {
                width: 40
                height: 40
                radius: 10
                color: Theme.colors.primary
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "cleaning_services"
                    color: Theme.colors.onPrimary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Kelvane"
                color: Theme.colors.onSurface
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
        }

        Repeater {
            model: nav.destinations
            delegate: AbstractButton {
                id: entry
                required property var modelData
                required property int index
                readonly property bool selected: index === nav.selectedIndex

                objectName: "nav." + index
                width: nav.width - 24
                height: 52
                text: AppLocalizations.t(modelData.labelKey)
                onClicked: nav.chosen(index)

                background: Rectangle {
                    radius: height / 2
                    color: entry.selected ? Theme.colors.secondaryContainer
                         : entry.hovered ? Theme.alpha(Theme.colors.onSurface, 0.08) : "transparent"
                }
                contentItem: Row {
                    spacing: 12
                    leftPadding: 16
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
                        color: entry.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
                    }
                    Text {
                        objectName: "label"
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.text
                        color: entry.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
                        font.pixelSize: 14
                        font.weight: entry.selected ? Font.DemiBold : Font.Medium
                    }
                }
            }
        }
    }
}
