#include "core/i18n/text_tables.h"

namespace kelvane {

// What the program says about itself around the window: why the window cannot
// open here, and where its licences are.
std::span<const TextEntry> launchTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"launch.noDisplay",
         "kelvane：窗口需要图形会话（这里没有显示器）；kelvane --help 列出控制台命令。",
         "kelvane: the window needs a graphical session (there is no display here); kelvane --help lists the console commands."},
        {"about.licence", "许可证", "Licence"},
        {"about.notices", "第三方声明", "Third-party notices"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
