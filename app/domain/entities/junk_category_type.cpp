#include "domain/entities/junk_category_type.h"

namespace kelvane {
namespace {

struct CategoryTexts {
    std::string_view member;
    std::string_view cliId;
    std::string_view displayName;
    std::string_view description;
};

constexpr CategoryTexts kTexts[] = {
    {"tempFiles", "temp", "临时文件", "应用与系统在 %TEMP% 和 Windows\\Temp 留下的临时文件，绝大多数可安全删除。"},
    {"browserCache", "browser-cache", "浏览器缓存",
     "Chrome / Edge / Firefox 的离线缓存。清理后首次访问网站会稍慢，登录态不受影响。"},
    {"windowsLogs", "windows-logs", "系统日志与崩溃转储",
     "Windows 日志、setup 日志、内存崩溃转储（*.dmp）。一般非开发者无需保留。"},
    {"thumbnailCache", "thumbnail-cache", "缩略图缓存", "资源管理器为图片/视频生成的缩略图数据库，删除后会自动重建。"},
    {"recycleBin", "recycle-bin", "回收站", "系统回收站。清空后文件不可通过常规方式恢复。"},
    {"dnsCache", "dns-cache", "DNS 缓存", "解析过的域名缓存。清空可解决偶发的\"域名解析错误\"问题。"},
};

const CategoryTexts& texts(JunkCategoryType type) { return kTexts[static_cast<size_t>(type)]; }

}  // namespace

std::string_view cliId(JunkCategoryType type) { return texts(type).cliId; }

std::optional<JunkCategoryType> junkCategoryFromCliId(std::string_view id) {
    for (JunkCategoryType type : kAllJunkCategories) {
        if (cliId(type) == id) return type;
    }
    return std::nullopt;
}

std::string_view displayName(JunkCategoryType type) { return texts(type).displayName; }

std::string_view description(JunkCategoryType type) { return texts(type).description; }

std::string toString(JunkCategoryType type) { return "JunkCategoryType." + std::string(texts(type).member); }

}  // namespace kelvane
