import QtQuick
import QtQuick.Layouts

// One row of a card: optional leading symbol, title over subtitle, and
// whatever the caller puts on the right.
Item {
    id: row
    property string leadingIcon
    property string title
    property string subtitle
    property bool monospaceSubtitle: false
    property bool selectableSubtitle: false
    default property alias trailing: trailingHolder.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, texts.implicitHeight + 16)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16

        MaterialIcon {
            visible: row.leadingIcon !== ""
            name: row.leadingIcon
            color: Theme.colors.onSurfaceVariant
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: row.title
                color: Theme.colors.onSurface
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            TextEdit {
                objectName: "subtitle"
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                readOnly: true
                selectByMouse: row.selectableSubtitle
                activeFocusOnPress: row.selectableSubtitle
                color: Theme.colors.onSurfaceVariant
                selectionColor: Theme.colors.primaryContainer
                selectedTextColor: Theme.colors.onPrimaryContainer
                font.pixelSize: 14
                font.family: row.monospaceSubtitle ? App.monospaceFamily : Qt.application.font.family
                wrapMode: TextEdit.Wrap
            }
        }
        Row {
            id: trailingHolder
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
        }
    }
}
