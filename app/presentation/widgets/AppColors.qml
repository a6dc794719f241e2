pragma Singleton
import QtQuick

// The colours of the theme in effect, by Material 3 role. ThemeProvider eases
// them to a new scheme, so a light/dark switch fades instead of flashing.
QtObject {
    readonly property var scheme: ThemeProvider.colors

    readonly property color primary: scheme.primary
    readonly property color onPrimary: scheme.onPrimary
    readonly property color primaryContainer: scheme.primaryContainer
    readonly property color onPrimaryContainer: scheme.onPrimaryContainer
    readonly property color secondaryContainer: scheme.secondaryContainer
    readonly property color onSecondaryContainer: scheme.onSecondaryContainer
    readonly property color surface: scheme.surface
    readonly property color onSurface: scheme.onSurface
    readonly property color onSurfaceVariant: scheme.onSurfaceVariant
    readonly property color surfaceContainerLow: scheme.surfaceContainerLow
    readonly property color surfaceContainer: scheme.surfaceContainer
    readonly property color surfaceContainerHigh: scheme.surfaceContainerHigh
    readonly property color outline: scheme.outline
    readonly property color outlineVariant: scheme.outlineVariant
    readonly property color inverseSurface: scheme.inverseSurface
    readonly property color inverseOnSurface: scheme.inverseOnSurface

    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
}
