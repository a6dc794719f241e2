import QtQuick

// One symbol of the bundled Material Icons font, by its name.
Text {
    property string name
    property int size: 24

    // Code points of the symbols the pages use (the font's own table).
    readonly property var _codes: ({
        "cleaning_services": 0xf0ff, "app_registration": 0xef40, "find_in_page": 0xe880,
        "file_copy": 0xe173, "power_settings_new": 0xe8ac, "pie_chart": 0xe6c4,
        "pie_chart_outline": 0xf044, "inventory_2": 0xe1a1, "settings": 0xe8b8,
        "brightness_auto": 0xe1ab, "light_mode": 0xe518, "dark_mode": 0xe51c,
        "check": 0xe5ca, "check_circle": 0xe86c, "radio_button_unchecked": 0xe836,
        "content_copy": 0xe14d, "terminal": 0xeb8e, "info": 0xe88e, "translate": 0xe8e2,
        "notifications": 0xe7f4, "folder": 0xe2c7, "usb": 0xe1e0
    })

    text: _codes[name] !== undefined ? String.fromCodePoint(_codes[name]) : ""
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
