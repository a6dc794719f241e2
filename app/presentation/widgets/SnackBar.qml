import QtQuick
import QtQuick.Controls

// A short message at the bottom of the page that goes away by itself.
Popup {
    id: bar
    property alias text: label.text
    property int duration: 1000

    function show(message) {
        label.text = message
        open()
        timer.restart()
    }

    objectName: "snackBar"
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height - 24 : 0
    padding: 14
    leftPadding: 16
    rightPadding: 16
    closePolicy: Popup.NoAutoClose
    background: Rectangle { radius: 4; color: Theme.colors.inverseSurface }
    contentItem: Text { id: label; color: Theme.colors.inverseOnSurface; font.pixelSize: 14 }

    Timer { id: timer; interval: bar.duration; onTriggered: bar.close() }
}
