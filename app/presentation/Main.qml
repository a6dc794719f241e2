import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import "widgets"
import "screens"

// Hidden until the host has centred it; by then every page binding is in
// place, so the first frame shown is the finished home screen.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Kelvane"
    width: 1180
    height: 760
    minimumWidth: 960
    minimumHeight: 600
    visible: false
    color: Theme.colors.surface

    Material.theme: ThemeProvider.dark ? Material.Dark : Material.Light
    Material.accent: Theme.colors.primary
    Material.primary: Theme.colors.primary
    Material.background: Theme.colors.surface
    Material.foreground: Theme.colors.onSurface

    HomeScreen {
        anchors.fill: parent
    }
}
