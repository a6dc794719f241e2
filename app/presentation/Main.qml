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
    color: AppColors.surface

    Material.theme: ThemeProvider.dark ? Material.Dark : Material.Light
    Material.accent: AppColors.primary
    Material.primary: AppColors.primary
    Material.background: AppColors.surface
    Material.foreground: AppColors.onSurface

    HomeScreen {
        anchors.fill: parent
    }
}
