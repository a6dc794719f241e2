import QtQuick

// A flat card: no shadow, rounded corners and a faint outline.
Rectangle {
    default property alias content: holder.data

    implicitHeight: holder.childrenRect.height + 16
    radius: ThemeProvider.cardRadius
    color: Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: Theme.alpha(Theme.colors.outlineVariant, ThemeProvider.cardBorderOpacity)

    Column {
        id: holder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 8
    }
}
