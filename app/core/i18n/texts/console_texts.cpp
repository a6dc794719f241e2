#include "core/i18n/text_tables.h"

namespace kelvane {

// The console: help, prompts, summaries, table headings, the progress line and its errors.
std::span<const TextEntry> consoleTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"console.help",
         "Kelvane — Windows 磁盘清理工具\n"
         "\n"
         "用法：\n"
         "  kelvane.exe                        打开图形界面\n"
         "  kelvane.exe scan [options]         扫描垃圾类别并输出结果\n"
         "  kelvane.exe clean [options]        扫描并删除（无法撤销）\n"
         "  kelvane.exe --help\n"
         "  kelvane.exe --version\n"
         "\n"
         "scan/clean 选项：\n"
         "  --json                  以 JSON 输出到标准输出（默认：文本）\n"
         "  --category=<id,…>       只处理这些类别，以逗号分隔。\n"
         "                          可选：temp, browser-cache, windows-logs,\n"
         "                                thumbnail-cache, recycle-bin, dns-cache\n"
         "  --yes                   （仅 clean）跳过确认提示\n"
         "\n"
         "示例：\n"
         "  kelvane.exe scan --json\n"
         "  kelvane.exe scan --category=temp,browser-cache\n"
         "  kelvane.exe clean --category=temp --yes\n"
         "\n"
         "在控制台中：\n"
         "  kelvane <command> [options]        输入 \"kelvane\"：cmd 和 PowerShell 运行\n"
         "                                     kelvane.com，它会等待并读取回答；\n"
         "                                     kelvane.exe 供资源管理器和快捷方式使用\n"
         "\n"
         "模块命令（均可加 --json）：\n"
         "  kelvane.exe residue [options]      没有程序认领的卸载残留\n"
         "  kelvane.exe large <root> [options] 达到指定大小的文件，从大到小\n"
         "  kelvane.exe dups <root>[;<root>…]  内容完全相同的文件组\n"
         "  kelvane.exe diskmap <root>         文件夹大小，从大到小\n"
         "  kelvane.exe programs [options]     已安装的程序\n"
         "  kelvane.exe startup [options]      Windows 登录时启动的项目\n"
         "  kelvane.exe apply <plan> [--yes]   删除计划中仍列出且未改变的项目\n"
        "  kelvane.exe history [options]      记录下的每次删除，从新到旧\n"
        "  kelvane.exe restore <id>… --yes    放回整次或单项（退出码 2：有未放回的）\n"
         "\n"
         "模块选项：\n"
         "  --kind=<files,…>        （residue）files、registry、shortcuts\n"
         "  --min=<size>            （large、dups）字节数，或 100M、1.5G；默认 100M、1M\n"
         "  --ext=<iso,zip,…>       （large）只找这些扩展名\n"
         "  --keep=first|oldest     （dups）不勾选而保留的副本；默认 first\n"
         "  --depth=<n>             （diskmap）根目录以下的层数；默认 2\n"
         "  --top=<n>               （diskmap）每个文件夹列出的最大子项数，默认 10；\n"
         "                          （large）计划最大的 n 个文件\n"
        "  --engine=auto|mft|walk  （diskmap、large）读取 NTFS 文件表（mft；<root> 可为\n"
        "                          映像文件）、逐个遍历文件夹（walk），或自动（auto）\n"
         "  --query=<text>          （programs）名称或发行商包含该文本\n"
         "  --sort=<order>          （programs）name、size、date 或 publisher\n"
         "  --plan=<file>           （clean、residue、large、dups、startup）把将要删除的\n"
         "                          内容写入计划文件，不删除任何东西\n"
         "  --select=all            （residue、large）计划列出的每一项\n"
         "  --select=<id,…>         （startup）计划这些项目（按列出的 id），或 all\n"
        "  --since=<YYYY-MM-DD>    （history）从那天起的记录\n"
        "  --module=<id>           （history）junk、residue、large、dups 或 startup",
         "Kelvane — Windows disk cleaner\n"
         "\n"
         "Usage:\n"
         "  kelvane.exe                        Launch the GUI\n"
         "  kelvane.exe scan [options]         Scan junk categories and print result\n"
         "  kelvane.exe clean [options]        Scan + delete (cannot be undone)\n"
         "  kelvane.exe --help\n"
         "  kelvane.exe --version\n"
         "\n"
         "Scan/clean options:\n"
         "  --json                  Emit JSON to stdout (default: text)\n"
         "  --category=<id,…>       Restrict to comma-separated categories.\n"
         "                          Available: temp, browser-cache, windows-logs,\n"
         "                                     thumbnail-cache, recycle-bin, dns-cache\n"
         "  --yes                   (clean only) skip the confirmation prompt\n"
         "\n"
         "Examples:\n"
         "  kelvane.exe scan --json\n"
         "  kelvane.exe scan --category=temp,browser-cache\n"
         "  kelvane.exe clean --category=temp --yes\n"
         "\n"
         "In a console:\n"
         "  kelvane <command> [options]        Type \"kelvane\": cmd and PowerShell run\n"
         "                                     kelvane.com, which waits and reads answers;\n"
         "                                     kelvane.exe is for Explorer and shortcuts\n"
         "\n"
         "Module commands (each also takes --json):\n"
         "  kelvane.exe residue [options]      Uninstall leftovers no program claims\n"
         "  kelvane.exe large <root> [options] Files at or above a size, largest first\n"
         "  kelvane.exe dups <root>[;<root>…]  Groups of files with identical content\n"
         "  kelvane.exe diskmap <root>         Folder sizes, largest first\n"
         "  kelvane.exe programs [options]     Installed programs\n"
         "  kelvane.exe startup [options]      What Windows starts at log-on\n"
         "  kelvane.exe apply <plan> [--yes]   Remove what a plan still lists, if unchanged\n"
         "  kelvane.exe history [options]      Every removal recorded, newest first\n"
         "  kelvane.exe restore <id>… --yes    Put back runs or items (exit 2: some not)\n"
         "\n"
         "Module options:\n"
         "  --kind=<files,…>        (residue) files, registry, shortcuts\n"
         "  --min=<size>            (large, dups) bytes, or 100M, 1.5G; default 100M, 1M\n"
         "  --ext=<iso,zip,…>       (large) only these extensions\n"
         "  --keep=first|oldest     (dups) the copy left unticked; default first\n"
         "  --depth=<n>             (diskmap) levels below the root; default 2\n"
         "  --top=<n>               (diskmap) largest children per folder, default 10;\n"
         "                          (large) plan the n largest files\n"
         "  --engine=auto|mft|walk  (diskmap, large) read the NTFS file table (mft; an\n"
         "                          image file as <root>), walk the folders, or auto\n"
         "  --query=<text>          (programs) name or publisher contains it\n"
         "  --sort=<order>          (programs) name, size, date or publisher\n"
         "  --plan=<file>           (clean, residue, large, dups, startup) write what\n"
         "                          would be removed to a plan file and remove nothing\n"
         "  --select=all            (residue, large) plan every item listed\n"
         "  --select=<id,…>         (startup) plan these items (ids as listed), or all\n"
         "  --since=<YYYY-MM-DD>    (history) runs from that day on\n"
         "  --module=<id>           (history) junk, residue, large, dups or startup"},
        {"console.unknown-category", "[警告] 未知类别：{id}", "[warn] unknown category: {id}"},
        {"console.scan-failed", "[警告] {category} 扫描失败：{reason}", "[warn] {category} scan failed: {reason}"},
        {"console.unreadable-folders", "{n} 个文件夹无法读取", "{n} folders could not be read", "1 folder could not be read"},
        {"console.scan-limit", "已达上限：只查看了前 {n} 个文件，其余部分没有搜索。", "Stopped at the limit: only the first {n} files were looked at; the rest was not searched.", "Stopped at the limit: only the first file was looked at; the rest was not searched."},
        {"console.unreadable-root", "kelvane：无法读取文件夹：{root}（{error}）", "kelvane: cannot read folder: {root} ({error})"},
        {"console.unknown-option", "未知选项：{option}", "Unknown option: {option}"},
        {"console.usage-error", "kelvane：{message}", "kelvane: {message}"},
        {"console.proceed", "是否继续？[y/N] ", "Proceed? [y/N] "},
        {"console.plan.write-failed", "kelvane：无法写入计划 {file}：{error}", "kelvane: cannot write plan {file}: {error}"},
        {"console.plan.written", "计划已写入 {file}：{n} 项 / {size}。未删除任何内容；请检查后运行：kelvane apply {file}", "Plan written to {file}: {n} items / {size}. Nothing was removed; review it, then run: kelvane apply {file}", "Plan written to {file}: 1 item / {size}. Nothing was removed; review it, then run: kelvane apply {file}"},
        {"console.interrupted.found", "已中断：以下是目前找到的内容。", "Interrupted: what was found so far follows."},
        {"console.interrupted.no-plan", "kelvane：已中断；未写入计划 {file}", "kelvane: interrupted; no plan written to {file}"},
        {"console.scan.plan-misplaced", "kelvane：--plan 属于 clean 命令：kelvane clean --plan=FILE", "kelvane: --plan belongs to clean: kelvane clean --plan=FILE"},
        // Counted phrases that go into sentences counting more than one thing.
        {"console.count.files", "{n} 个文件", "{n} files", "1 file"},
        {"console.count.groups", "{n} 组", "{n} groups", "1 group"},
        {"console.count.failures", "{n} 项失败", "{n} failures", "1 failure"},
        {"console.count.startup-disabled", "{n} 个启动项禁用", "{n} startup items disabled", "1 startup item disabled"},
        {"console.scan.line", "  {id}：{n} 项，{size}", "  {id}: {n} items, {size}", "  {id}: 1 item, {size}"},
        {"console.scan.total", "合计：{n} 项，{size} 可释放。", "Total: {n} items, {size} reclaimable.", "Total: 1 item, {size} reclaimable."},
        {"console.aborted", "已取消。", "Aborted."},
        {"console.restore.needs-ids", "restore 需要要放回的记录或项目（kelvane history 列出它们的 id）", "restore needs the runs or items to put back (kelvane history lists their ids)"},
        {"console.restore.confirm", "将把 {n} 个记录或项目放回原处。", "{n} runs or items will be put back where they were.", "1 run or item will be put back where it was."},
        {"console.clean.progress", "清理 {id}：{done}/{total} 项，{bytesDone} / {bytesTotal}", "clean {id}: {done}/{total} items, {bytesDone} of {bytesTotal}"},
        {"console.clean.failed", "[警告] {id} 清理失败：{error}", "[warn] {id} clean failed: {error}"},
        {"console.interrupted.removed", "已中断：以下是停止前已删除的内容。", "Interrupted: what was removed before the stop follows."},
        {"console.clean.line", "  {id}：已删除 {n} 项，释放 {size}，{failures}", "  {id}: {n} items, {size} freed, {failures}", "  {id}: 1 item, {size} freed, {failures}"},
        {"console.clean.line-stopped", "  {id}：已删除 {n} 项，释放 {size}，{failures}，{untried} 项因停止未处理", "  {id}: {n} items, {size} freed, {failures}, {untried} not tried (stopped)", "  {id}: 1 item, {size} freed, {failures}, {untried} not tried (stopped)"},
        {"console.clean.total", "合计：{n} 项，已释放 {size}。", "Total: {n} items, {size} freed.", "Total: 1 item, {size} freed."},
        {"console.clean.confirm", "将永久删除 {n} 项 / {size}。此操作无法撤销。", "Will permanently remove {n} items / {size}. This cannot be undone.", "Will permanently remove 1 item / {size}. This cannot be undone."},
        {"console.invalid-size", "无效的大小：{text}（字节数，或带 K、M、G、T 的数字）", "Invalid size: {text} (bytes, or a number with K, M, G or T)"},
        {"console.unknown-selection", "未知的选择：{text}（all）", "Unknown selection: {text} (all)"},
        {"console.invalid-count-zero", "无效的数量：{text}（0 或更大）", "Invalid count: {text} (0 or more)"},
        {"console.invalid-count-one", "无效的数量：{text}（1 或更大）", "Invalid count: {text} (1 or more)"},
        {"console.no-such-folder", "kelvane：没有这个文件夹：{root}", "kelvane: no such folder: {root}"},
        {"console.no-such-folder-why", "kelvane：没有这个文件夹：{root}（{error}）", "kelvane: no such folder: {root} ({error})"},
        {"console.table.size", "大小", "SIZE"},
        {"console.table.modified", "修改时间", "MODIFIED"},
        {"console.table.path", "路径", "PATH"},
        {"console.large.one-folder", "large 需要且只需要一个文件夹：kelvane large <root>", "large needs exactly one folder: kelvane large <root>"},
        {"console.large.searching", "large：正在搜索 {root}", "large: searching {root}"},
        {"console.large.found", "large：已找到 {n} 个，{path}", "large: {n} found, {path}"},
        {"console.large.failed", "[警告] large 扫描失败：{error}", "[warn] large scan failed: {error}"},
        {"console.large.total", "合计：{n} 个文件，{size}。", "Total: {n} files, {size}.", "Total: 1 file, {size}."},
        {"console.dups.folders", "dups 至少需要一个文件夹：kelvane dups <root>[;<root>...]", "dups needs at least one folder: kelvane dups <root>[;<root>...]"},
        {"console.dups.unknown-keep", "未知的保留规则：{keep}（first、oldest）", "Unknown keep rule: {keep} (first, oldest)"},
        {"console.dups.cache-left-alone", "[警告] 未使用哈希缓存：{path} 不是普通文件", "[warn] hash cache not used: {path} is not a regular file"},
        {"console.dups.progress", "dups：已查看 {indexed} 个文件，已计算哈希 {hashed}，{groups} 组", "dups: {indexed} files seen, {hashed} hashed, {groups} groups"},
        {"console.dups.failed", "[警告] dups 扫描失败：{error}", "[warn] dups scan failed: {error}"},
        {"console.dups.group", "  第 {n} 组：{count} 个副本，每个 {size}，可释放 {reclaimable}，sha1 {hash}", "  Group {n}: {count} copies of {size}, {reclaimable} reclaimable, sha1 {hash}"},
        {"console.dups.remove", "    删除    {path}", "    remove  {path}"},
        {"console.dups.keep", "    保留    {path}", "    keep    {path}"},
        {"console.dups.total", "合计：{groups}，{files}，可释放 {reclaimable}；按 {keep} 规则勾选 {ticked}，{tickedBytes}。", "Total: {groups}, {files}, {reclaimable} reclaimable; keep {keep} ticks {ticked}, {tickedBytes}."},
        {"console.diskmap.one-folder", "diskmap 需要且只需要一个文件夹：kelvane diskmap <root>", "diskmap needs exactly one folder: kelvane diskmap <root>"},
        {"console.diskmap.invalid-depth", "无效的深度：{text}（1 到 64）", "Invalid depth: {text} (1 to 64)"},
        {"console.diskmap.progress", "diskmap：{entries} 个条目，{bytes}，{path}", "diskmap: {entries} entries, {bytes}, {path}"},
        {"console.diskmap.interrupted", "已中断：磁盘分析未完成。", "Interrupted: the disk map was not finished."},
        {"console.diskmap.more", "(另有 {n} 项)", "({n} more)"},
        {"console.takes-no-folder", "{command} 不接受文件夹：{word}", "{command} takes no folder: {word}"},
        {"console.residue.unknown-kind", "未知的残留类型：{word}（files、registry、shortcuts）", "Unknown residue kind: {word} (files, registry, shortcuts)"},
        {"console.residue.progress", "residue：{kind}，已找到 {n} 项", "residue: {kind}, {n} found"},
        {"console.residue.progress-path", "residue：{kind}，已找到 {n} 项，{path}", "residue: {kind}, {n} found, {path}"},
        {"console.residue.failed", "[警告] residue {kind} 扫描失败：{error}", "[warn] residue {kind} scan failed: {error}"},
        {"console.residue.total", "合计：{n} 项，{size}；{high} 项高可信度。", "Total: {n} items, {size}; {high} high confidence.", "Total: 1 item, {size}; {high} high confidence."},
        {"console.programs.unknown-sort", "未知的排序：{sort}（name、size、date、publisher）", "Unknown sort: {sort} (name, size, date, publisher)"},
        {"console.table.installed", "安装日期", "INSTALLED"},
        {"console.table.version", "版本", "VERSION"},
        {"console.table.publisher", "发行商", "PUBLISHER"},
        {"console.table.name", "名称", "NAME"},
        {"console.programs.total", "合计：{n} 个程序。", "Total: {n} programs.", "Total: 1 program."},
        {"console.startup.plan-needs-select", "startup --plan 需要指定要删除的项目：--select=<id,…> 或 --select=all", "startup --plan needs the items to remove: --select=<id,…> or --select=all"},
        {"console.startup.select-needs-plan", "--select 需要一个要写入的计划文件：--plan=<file>", "--select needs a plan file to write: --plan=<file>"},
        {"console.startup.unknown-item", "未知的启动项：{id}（kelvane startup --json 会列出 id）", "Unknown startup item: {id} (kelvane startup --json lists the ids)"},
        {"console.table.source", "来源", "SOURCE"},
        {"console.table.state", "状态", "STATE"},
        {"console.table.command", "命令", "COMMAND"},
        {"console.table.location", "位置", "LOCATION"},
        {"console.table.id", "ID", "ID"},
        {"console.startup.total", "合计：{n} 个启动项。", "Total: {n} startup items.", "Total: 1 startup item."},
        {"console.apply.one-plan", "apply 需要且只需要一个计划文件：kelvane apply <plan.json>", "apply needs exactly one plan file: kelvane apply <plan.json>"},
        {"console.apply.summary", "计划 {file}：{n} 项 / {size}；{recycled} 项移入回收站，{permanent} 项永久删除。", "Plan {file}: {n} items / {size}; {recycled} to the Recycle Bin, {permanent} removed for good.", "Plan {file}: 1 item / {size}; {recycled} to the Recycle Bin, {permanent} removed for good."},
        {"console.apply.summary-disabling", "计划 {file}：{n} 项 / {size}；{recycled} 项移入回收站，{permanent} 项永久删除，{disabled}。", "Plan {file}: {n} items / {size}; {recycled} to the Recycle Bin, {permanent} removed for good, {disabled}.", "Plan {file}: 1 item / {size}; {recycled} to the Recycle Bin, {permanent} removed for good, {disabled}."},
        {"console.apply.progress", "apply {module}：{done}/{total} 项", "apply {module}: {done}/{total} items"},
        {"console.apply.failed-item", "  失败：{path}：{reason}", "  failed: {path}: {reason}"},
        {"console.apply.backups", "  注册表备份：{folder}", "  registry backups: {folder}"},
        {"console.apply.total", "合计：{n} 项，永久释放 {freed}，移入回收站 {recycled}，{failures}。", "Total: {n} items, {freed} freed for good, {recycled} moved to the Recycle Bin, {failures}.", "Total: 1 item, {freed} freed for good, {recycled} moved to the Recycle Bin, {failures}."},
        {"console.apply.total-stopped", "合计：{n} 项，永久释放 {freed}，移入回收站 {recycled}，{failures}，{untried} 项因停止未处理。", "Total: {n} items, {freed} freed for good, {recycled} moved to the Recycle Bin, {failures}, {untried} not tried (stopped).", "Total: 1 item, {freed} freed for good, {recycled} moved to the Recycle Bin, {failures}, {untried} not tried (stopped)."},
        {"console.apply.below-minimum", "小于搜索的最小大小", "smaller than the search's minimum"},
        {"console.apply.outside-roots", "不在计划搜索过的文件夹中", "outside the folders the plan searched"},
        {"console.apply.not-junk-now", "现在已不是 {kind} 垃圾", "not {kind} junk now"},
        {"console.apply.not-residue-now", "现在已不被判定为残留", "not graded as residue now"},
        {"console.apply.startup-source", "启动项来源 \"{kind}\"", "startup source \"{kind}\""},
        {"console.apply.command-differs", "命令已不同", "command differs"},
        {"console.apply.already-disabled", "已是禁用状态", "already disabled"},
        {"console.apply.junk-category", "垃圾类别 \"{kind}\"", "junk category \"{kind}\""},
        {"console.apply.residue-kind", "残留类型 \"{kind}\"", "residue kind \"{kind}\""},
        {"console.apply.kind", "类型 \"{kind}\"", "kind \"{kind}\""},
        {"console.apply.now-link", "现在是链接：不跟随", "now a link: not followed"},
        {"console.apply.not-folder", "已不是文件夹", "no longer a folder"},
        {"console.apply.not-file", "已不是文件", "no longer a file"},
        {"console.apply.unreadable", "无法读取：{error}", "cannot be read: {error}"},
        {"console.apply.differs", "大小或时间与计划不同", "size or time differs from the plan"},
        {"console.unexpected", "kelvane：意外错误：{error}", "kelvane: unexpected error: {error}"},
        {"console.plan.missing-field", "缺少 \"{key}\"", "missing \"{key}\""},
        {"console.plan.not-text", "\"{key}\" 不是文本", "\"{key}\" is not a text"},
        {"console.plan.not-list", "\"{key}\" 不是列表", "\"{key}\" is not a list"},
        {"console.plan.list-not-text", "\"{key}\" 中有不是文本的内容", "\"{key}\" holds something other than text"},
        {"console.plan.malformed", "kelvane：{file}:{line}:{column}：计划格式错误（{detail}）", "kelvane: {file}:{line}:{column}: malformed plan ({detail})"},
        {"console.plan.problem", "kelvane：{file}：{problem}", "kelvane: {file}: {problem}"},
        {"console.plan.not-object", "不是计划：应为 JSON 对象", "not a plan: expected a JSON object"},
        {"console.plan.no-version", "不是计划：没有 \"kelvanePlan\" 版本", "not a plan: no \"kelvanePlan\" version"},
        {"console.plan.version", "不支持计划版本 {version}（只支持 1）", "plan version {version} is not supported (only 1)"},
        {"console.plan.no-entries", "不是计划：没有 \"entries\" 列表", "not a plan: no \"entries\" list"},
        {"console.plan.not-whole-number", "\"{key}\" 不是整数", "\"{key}\" is not a whole number"},
        {"console.plan.entry", "第 {n} 项：{problem}", "entry {n}: {problem}"},
        {"console.plan.entry-not-object", "不是对象", "not an object"},
        {"console.plan.bad-identity", "\"identity\" 不是由 \"volume\"、\"idHigh\" 和 \"idLow\" 整数组成的对象", "\"identity\" is not an object of \"volume\", \"idHigh\" and \"idLow\" whole numbers"},
        {"console.plan.unknown-module", "未知的模块 \"{module}\"", "unknown module \"{module}\""},
        {"console.plan.unknown-kind", "模块 \"{module}\" 没有类型 \"{kind}\"", "unknown kind \"{kind}\" for module \"{module}\""},
        {"console.plan.wrong-action", "动作 \"{action}\" 不是 {module} 对 \"{kind}\" 所做的（{expected}）", "action \"{action}\" is not what {module} does to \"{kind}\" ({expected})"},
        {"console.plan.empty-path", "\"path\" 为空", "empty \"path\""},
        {"console.plan.cannot-open", "kelvane：无法打开计划：{file}", "kelvane: cannot open plan: {file}"},
        {"console.plan.not-regular", "kelvane：{file}：不是计划：不是普通文件", "kelvane: {file}: not a plan: not a regular file"},
        {"console.plan.cannot-read", "kelvane：无法读取计划：{file}", "kelvane: cannot read plan: {file}"},
        {"console.no-window", "kelvane：此版本没有窗口；请使用控制台命令（kelvane --help）", "kelvane: this build has no window; use the console commands (kelvane --help)"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
