import QtQuick
import QtQuick.Controls

// A low-emphasis button: primary-coloured text on a hover tint only.
Button {
    id: control
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 40
    background: Rectangle {
        radius: height / 2
        color: Theme.colors.primary
        opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
    }
    contentItem: Text {
        text: control.text
        color: Theme.colors.primary
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
