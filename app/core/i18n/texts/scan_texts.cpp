#include "core/i18n/text_tables.h"

namespace kelvane {

// What the scans find, grade and refuse: the junk categories, the notes of
// virtual items, the residue reasons and evidence, the disk map's summaries
// and the roots a scan will not walk.
std::span<const TextEntry> scanTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"junk.temp.name", "临时文件", "Temporary files"},
        {"junk.temp.description", "应用与系统在 %TEMP% 和 Windows\\Temp 留下的临时文件，绝大多数可安全删除。",
         "Files that apps and Windows leave in %TEMP% and Windows\\Temp. Nearly all of them are safe to delete."},
        {"junk.browser-cache.name", "浏览器缓存", "Browser caches"},
        {"junk.browser-cache.description", "Chrome / Edge / Firefox 的离线缓存。清理后首次访问网站会稍慢，登录态不受影响。",
         "Offline caches of Chrome, Edge and Firefox. Sites open a little slower the first time afterwards; you stay signed in."},
        {"junk.windows-logs.name", "系统日志与崩溃转储", "Windows logs and crash dumps"},
        {"junk.windows-logs.description", "Windows 日志、setup 日志、内存崩溃转储（*.dmp）。一般非开发者无需保留。",
         "Windows logs, setup logs and memory crash dumps (*.dmp). Unless you develop software, you rarely need them."},
        {"junk.thumbnail-cache.name", "缩略图缓存", "Thumbnail cache"},
        {"junk.thumbnail-cache.description", "资源管理器为图片/视频生成的缩略图数据库，删除后会自动重建。",
         "The thumbnails File Explorer keeps for pictures and videos. Windows rebuilds them as needed."},
        {"junk.recycle-bin.name", "回收站", "Recycle Bin"},
        {"junk.recycle-bin.description", "系统回收站。清空后文件不可通过常规方式恢复。",
         "The Windows Recycle Bin. Once it is emptied, its files cannot be restored the usual way."},
        {"junk.dns-cache.name", "DNS 缓存", "DNS cache"},
        {"junk.dns-cache.description", "解析过的域名缓存。清空可解决偶发的\"域名解析错误\"问题。",
         "Domain names Windows has looked up. Clearing it can fix an occasional \"name could not be resolved\" error."},
        {"junk.note.dns-flush", "执行 ipconfig /flushdns", "Runs ipconfig /flushdns"},
        {"junk.note.bin-items", "{n} 个项目", "{n} items", "1 item"},

        {"residue.reason.unreadable", "目录无法完整读取，需人工确认", "Parts of it could not be read; check it yourself"},
        {"residue.reason.empty", "空目录，可安全删除", "Empty folder, safe to delete"},
        {"residue.reason.tiny", "体积 < 256KB 且无可执行文件", "Under 256 KB, with no programs in it"},
        {"residue.reason.small-stale", "体积小且 {n} 天未修改", "Small, and unchanged for {n} days", "Small, and unchanged for 1 day"},
        {"residue.reason.large-or-exe", "体积较大或含可执行文件，需人工确认", "Large or holds programs; check it yourself"},
        {"residue.reason.weak", "证据不足，仅作展示", "Too little evidence; listed for information only"},
        {"residue.reason.key-old", "上次写入 {n} 天前 (> 1 年)", "Last written {n} days ago (over a year)"},
        {"residue.reason.key-recent", "近期仍有写入，可能仍在使用", "Written recently; it may still be in use"},
        {"residue.reason.key-age", "上次写入 {n} 天前", "Last written {n} days ago", "Last written 1 day ago"},
        {"residue.reason.target-missing", "目标不存在：{target}", "Target not found: {target}"},
        {"residue.evidence.no-program-folder", "未匹配到任何已安装程序的 InstallLocation 或 DisplayName",
         "No installed program's InstallLocation or DisplayName matches it"},
        {"residue.evidence.contents", "文件 {files} · 子目录 {folders} · {size}", "Files: {files} · Subfolders: {folders} · {size}"},
        {"residue.evidence.has-exe", "含可执行文件", "Holds programs (.exe)"},
        {"residue.evidence.has-dll", "含 .dll", "Holds .dll files"},
        {"residue.evidence.has-data", "含配置 / 数据文件", "Holds settings or data files"},
        {"residue.evidence.newest", "最近修改：{date}", "Last changed: {date}"},
        {"residue.evidence.truncated", "超过 5000 项已截断统计", "Counting stopped at 5,000 entries"},
        {"residue.evidence.empty", "空目录", "Empty folder"},
        {"residue.evidence.unreadable", "部分内容无法读取", "Parts of it could not be read"},
        {"residue.evidence.no-program-key", "未匹配到任何已安装程序的 Publisher / DisplayName",
         "No installed program's Publisher or DisplayName matches it"},
        {"residue.evidence.key-contents", "子键 {keys} 个，值 {values} 个", "Subkeys: {keys}, values: {values}"},
        {"residue.evidence.last-write", "LastWriteTime: {date}", "Last written: {date}"},
        {"residue.evidence.wow64", "视图：32-bit (Wow6432Node)", "View: 32-bit (Wow6432Node)"},
        {"residue.evidence.shortcut", "快捷方式：{path}", "Shortcut: {path}"},
        {"residue.evidence.target", "目标路径：{path}", "Target: {path}"},
        {"residue.evidence.working-folder", "工作目录：{path}", "Start in: {path}"},
        {"residue.evidence.arguments", "启动参数：{arguments}", "Arguments: {arguments}"},

        {"diskmap.others", "(其它 {n} 项)", "({n} more items)", "(1 more item)"},

        {"scan.refused.relative", "已跳过 {root}：不是绝对路径", "Skipped {root}: not an absolute path"},
        {"scan.refused.protected", "已跳过 {root}：受保护的文件夹", "Skipped {root}: a protected folder"},
        {"scan.refused.unresolved", "已跳过 {root}：无法确定它指向何处（{detail}）",
         "Skipped {root}: cannot tell where it leads ({detail})"},
        {"scan.refused.drive-root", "已跳过 {root}：它指向驱动器根目录 {real}", "Skipped {root}: it leads to the drive root {real}"},
        {"scan.refused.not-junk", "已跳过 {root}：它指向 {real}，那里不是垃圾文件夹",
         "Skipped {root}: it leads to {real}, which is not a junk folder"},
        {"scan.refused.holds", "已跳过 {root}：它指向 {real}，其中包含 {held}",
         "Skipped {root}: it leads to {real}, which holds {held}"},
        {"scan.refused.protected-target", "已跳过 {root}：它指向受保护的文件夹 {real}",
         "Skipped {root}: it leads to the protected folder {real}"},
        {"scan.list-failed", "无法读取 {path}：{detail}", "Could not read {path}: {detail}"},
        {"scan.unexpected", "意外错误：{detail}", "Unexpected error: {detail}"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
