import QtQuick
import QtQuick.Controls

// The shared filled button: primary fill, full pill shape, no shadow.
Button {
    id: control
    leftPadding: 24
    rightPadding: 24
    implicitHeight: 40
    background: Rectangle {
        radius: height / 2
        color: control.enabled ? Theme.colors.primary : Theme.alpha(Theme.colors.onSurface, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onPrimary
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
    contentItem: Text {
        text: control.text
        color: control.enabled ? Theme.colors.onPrimary : Theme.alpha(Theme.colors.onSurface, 0.38)
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
