import QtQuick
import QtQuick.Controls

// A row of segments with exactly one selected; the selected one shows a tick
// in place of its symbol.
Rectangle {
    id: selector

    // [{ value, icon, label }]
    property var segments: []
    property string current
    signal chosen(string value)

    readonly property int segmentHeight: 40
    implicitWidth: segmentRow.implicitWidth
    implicitHeight: segmentHeight
    radius: segmentHeight / 2
    color: "transparent"

    Row {
        id: segmentRow
        anchors.fill: parent

        Repeater {
            model: selector.segments
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: modelData.value === selector.current
                readonly property bool first: index === 0
                readonly property bool last: index === selector.segments.length - 1

                objectName: selector.objectName + "." + modelData.value
                height: selector.segmentHeight
                leftPadding: 16
                rightPadding: 16
                checkable: false
                checked: selected
                text: modelData.label
                clip: true
                onClicked: selector.chosen(modelData.value)

                // Wider than the segment on its inner sides, so the clip leaves
                // straight inner edges and rounded outer ends.
                background: Item {
                    Rectangle {
                        x: segment.first ? 0 : -selector.radius
                        width: parent.width + (segment.first ? 0 : selector.radius)
                               + (segment.last ? 0 : selector.radius)
                        height: parent.height
                        radius: selector.radius
                        color: segment.selected ? Theme.colors.secondaryContainer
                             : segment.hovered ? Theme.alpha(Theme.colors.onSurface, 0.08) : "transparent"
                    }
                    Rectangle {
                        visible: !segment.first
                        width: 1
                        height: parent.height
                        color: Theme.colors.outline
                    }
                }
                contentItem: Row {
                    spacing: 8
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.selected ? "check" : segment.modelData.icon
                        visible: name !== ""
                        size: 18
                        color: segment.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurface
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.text
                        color: segment.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurface
                        font.pixelSize: 14
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }

    // Drawn over the segments so a selected end segment keeps its outline.
    Rectangle {
        anchors.fill: parent
        radius: selector.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.outline
    }
}
