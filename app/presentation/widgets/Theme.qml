pragma Singleton
import QtQuick

// The colours of the theme in effect, by Material 3 role:
// Theme.colors.primary, Theme.colors.onSurface and so on. ThemeProvider eases
// them to a new scheme, so a light/dark switch fades instead of flashing.
// (A map, not one property per role: QML reads a property named "onSurface"
// beside one named "surface" as a signal handler.)
QtObject {
    readonly property var colors: ThemeProvider.colors

    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
}
