import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../widgets"

// Theme, language and reminder choices, and what the program can tell about
// itself. Every change goes straight to its state holder.
Item {
    id: page
    objectName: "page.settings"
    property var destination

    function _themeLabel(mode) {
        return AppLocalizations.t(mode === "dark" ? "settings.themeDark"
                                : mode === "light" ? "settings.themeLight" : "settings.themeSystem")
    }
    function _languageLabel(code) {
        return AppLocalizations.t(code === "zh" ? "settings.languageZh"
                                : code === "en" ? "settings.languageEn" : "settings.themeSystem")
    }
    function _scheduleSubtitle() {
        const date = ScheduleProvider.lastRunDate
        return AppLocalizations.t("schedule.lastRun") + ": "
             + (date === "" ? AppLocalizations.t("schedule.never") : date)
    }
    readonly property var _intervals: ["daily", "weekly", "monthly"]
    readonly property var _intervalKeys: ["schedule.intervalDaily", "schedule.intervalWeekly", "schedule.intervalMonthly"]

    Text {
        id: titleBar
        x: 24
        y: 20
        text: AppLocalizations.t("nav.settings")
        color: Theme.colors.onSurface
        font.pixelSize: 22
        font.weight: Font.Medium
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        anchors.topMargin: titleBar.y + titleBar.height + 8
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 48
            x: 24
            spacing: 16

            Item { implicitHeight: 8 }

            SectionCard {
                objectName: "card.theme"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("settings.theme")
                    subtitle: page._themeLabel(ThemeProvider.mode)
                    SegmentedSelector {
                        objectName: "themeSelector"
                        current: ThemeProvider.mode
                        segments: [
                            { value: "system", icon: "brightness_auto", label: AppLocalizations.t("settings.themeSystem") },
                            { value: "light", icon: "light_mode", label: AppLocalizations.t("settings.themeLight") },
                            { value: "dark", icon: "dark_mode", label: AppLocalizations.t("settings.themeDark") }
                        ]
                        onChosen: (value) => ThemeProvider.setMode(value)
                    }
                }
            }

            SectionCard {
                objectName: "card.language"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("settings.language")
                    subtitle: page._languageLabel(LocaleProvider.code)
                    SegmentedSelector {
                        objectName: "languageSelector"
                        current: LocaleProvider.code
                        segments: [
                            { value: "system", icon: "brightness_auto", label: "Auto" },
                            { value: "zh", icon: "", label: AppLocalizations.t("settings.languageZh") },
                            { value: "en", icon: "", label: AppLocalizations.t("settings.languageEn") }
                        ]
                        onChosen: (value) => LocaleProvider.setLocale(value)
                    }
                }
            }

            SectionCard {
                objectName: "card.reminder"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("schedule.enabled")
                    subtitle: page._scheduleSubtitle()
                    ToggleSwitch {
                        objectName: "reminderSwitch"
                        checked: ScheduleProvider.enabled
                        onToggled: ScheduleProvider.setEnabled(checked)
                    }
                }
                ListRow {
                    objectName: "intervalRow"
                    visible: ScheduleProvider.enabled
                    title: AppLocalizations.t("schedule.interval")
                    ComboBox {
                        objectName: "intervalBox"
                        implicitWidth: 160
                        model: page._intervalKeys.map((key) => AppLocalizations.t(key))
                        currentIndex: page._intervals.indexOf(ScheduleProvider.interval)
                        onActivated: (index) => ScheduleProvider.setInterval(page._intervals[index])
                    }
                }
            }

            SectionCard {
                objectName: "card.portable"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("settings.portable")
                    subtitle: AppLocalizations.t(App.portable ? "settings.portableOn" : "settings.portableOff")
                    MaterialIcon {
                        name: App.portable ? "check_circle" : "radio_button_unchecked"
                        color: App.portable ? Theme.colors.primary : Theme.colors.outline
                    }
                }
            }

            SectionCard {
                objectName: "card.dataDir"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("settings.dataDir")
                    subtitle: App.dataDir
                    monospaceSubtitle: true
                    selectableSubtitle: true
                    ToolButton {
                        objectName: "copyDataDir"
                        contentItem: MaterialIcon { name: "content_copy"; color: Theme.colors.onSurfaceVariant; size: 20 }
                        ToolTip.visible: hovered
                        ToolTip.text: AppLocalizations.t("common.copy")
                        onClicked: {
                            App.copyToClipboard(App.dataDir)
                            snackBar.show(AppLocalizations.t("common.copied"))
                        }
                    }
                }
            }

            SectionCard {
                objectName: "card.cli"
                Layout.fillWidth: true
                ListRow {
                    leadingIcon: "terminal"
                    title: AppLocalizations.t("settings.cli")
                    subtitle: AppLocalizations.t("settings.cliHint")
                }
            }

            SectionCard {
                objectName: "card.about"
                Layout.fillWidth: true
                ListRow {
                    title: AppLocalizations.t("settings.about")
                    subtitle: "Kelvane v0.3.0 (Community)\n一个安全、可视化的 Windows 桌面清理工具。"
                }
            }

            Item { implicitHeight: 8 }
        }
    }

    SnackBar { id: snackBar }
}
