// Draws the junk, residue, large-file, duplicate and startup pages to PNG in
// Chinese and English, light and dark, before a scan, after it and after a
// clean, for a person to look at.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QSignalSpy>
#include <QSettings>
#include <QTest>
#include <functional>

#include "platform/hashing/file_hasher.h"
#include "platform/files/file_system.h"
#include "holder_fakes.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/style/app_style.h"
#include "startup_fixture.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// The window's own look: its style with the light or the dark scheme.
void applyTheme(bool dark) {
    // An ini file in the temporary folder backs the theme, so drawing the pages leaves the
    // preferences stored for the user alone.
    QSettings preferences(QDir::temp().filePath(QStringLiteral("kelvane-render-theme.ini")), QSettings::IniFormat);
    // The wanted scheme reaches the provider through this callable alone; nothing in this function
    // writes a mode to the ini file.
    ThemeProvider theme(preferences, [dark] { return dark; });
    AppStyle::apply(theme.colors());
}

// Keeps the event loop turning for at least the given time instead of sleeping, so queued signals,
// timers and repaints go on. With 0 the loop body never runs.
void settle(int ms = 50) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs an action and returns once the holder has sent the signal and the page has had time to
// repaint. The spy has to exist before the action runs, or a signal sent during the action would
// be missed.
template <typename Signal, typename Holder>
void waitFor(Holder* holder, Signal signal, const std::function<void()>& action) {
    QSignalSpy spy(holder, signal);
    action();
    // An action that turns the event loop itself may already have received the signal. Waiting
    // regardless would then sit out the full ten seconds for a second one.
    if (spy.isEmpty()) spy.wait(10000);
    settle();
}

// Draws the widget into a pixmap, children included, and lets the file suffix choose the format. A
// picture of the same name is overwritten.
void shoot(QWidget& page, const QString& dir, const QString& name) {
    page.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// A plain entry: both flags off and no note. The recycle bin and DNS entries below are built by
// hand because they set the second flag and carry a note.
JunkItem file(const std::string& path, std::int64_t size) { return JunkItem{path, size, false, false, std::nullopt}; }

void renderJunk(const QString& out, const QString& theme) {
    std::vector<std::shared_ptr<JunkScanner>> scanners;
    // The temporary files hold their scan and their clean, so both working states are drawn.
    auto scanGate = std::make_shared<Gate>();
    // The clean needs a gate of its own: opening the scan's gate would otherwise let the clean run
    // through before its picture is taken.
    auto cleanGate = std::make_shared<Gate>();
    // The entries cover different looks of a row: two files adding up to 746,003,200 bytes, single
    // files, an empty list, an entry of zero bytes, and entries described by a note instead of a
    // path.
    const std::vector<std::pair<JunkCategoryType, std::vector<JunkItem>>> data = {
        {JunkCategoryType::tempFiles, {file("C:\\T\\a", 734'003'200), file("C:\\T\\b", 12'000'000)}},
        {JunkCategoryType::browserCache, {file("C:\\C\\x", 268'435'456)}},
        {JunkCategoryType::windowsLogs, {}},
        {JunkCategoryType::thumbnailCache, {file("C:\\Th\\db", 41'943'040)}},
        {JunkCategoryType::recycleBin,
         {JunkItem{"recycle:bin", 1'073'741'824, false, true, Message{"junk.note.bin-items", {{"n", "37"}}}}}},
        {JunkCategoryType::dnsCache, {JunkItem{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}}}}};
    for (const auto& [type, items] : data) {
        auto scanner = std::make_shared<ScriptedJunkScanner>(type, items);
        if (type == JunkCategoryType::tempFiles) {
            scanner->scanGate = scanGate;
            scanner->cleanGate = cleanGate;
        }
        // The logs have an empty list and an error, so the page also shows a category whose scan
        // failed. The detail is a fixed text, the same for both languages.
        if (type == JunkCategoryType::windowsLogs)
            scanner->scanError = Message{"scan.list-failed", {{"path", "C:\\Windows\\Logs"}, {"detail", "拒绝访问。"}}};
        scanners.push_back(scanner);
    }
    // Declared before the page, which refers to it, so that the page is destroyed first.
    ScanProvider provider(scanners);
    JunkCleanScreen page(provider);
    page.resize(960, 900);
    page.show();
    settle();
    shoot(page, out, QStringLiteral("junk-before-") + theme);
    // The gate has to open inside the action. The 300 ms let the scan reach the gate and the page
    // repaint; were the gate opened after waitFor instead, the wait would run to its ten-second
    // limit first.
    waitFor(&provider, &ScanProvider::scanFinished, [&] {
        provider.scanAll();
        settle(300);
        shoot(page, out, QStringLiteral("junk-scanning-") + theme);
        scanGate->open();
    });
    // One category is switched off before the clean, so the later pictures show a mixed selection
    // and a category the clean leaves out.
    provider.toggleSelection(JunkCategoryType::thumbnailCache, false);
    settle();
    shoot(page, out, QStringLiteral("junk-scanned-") + theme);
    waitFor(&provider, &ScanProvider::cleanFinished, [&] {
        provider.cleanSelected();
        settle(300);
        shoot(page, out, QStringLiteral("junk-cleaning-") + theme);
        cleanGate->open();
    });
    shoot(page, out, QStringLiteral("junk-cleaned-") + theme);
}

void renderResidue(const QString& out, const QString& theme) {
    // One folder for each of the high, medium and low confidence levels, so their markings can be
    // compared in one picture.
    auto files = std::make_shared<ScriptedResidueScanner>(
        ResidueKind::fileDir,
        std::vector<ResidueItem>{
            residueItem(ResidueKind::fileDir, "C:\\Program Files\\OldEditor", 183'500'800, ResidueConfidence::high),
            residueItem(ResidueKind::fileDir, "C:\\Users\\me\\AppData\\Roaming\\Gadget", 5'242'880,
                        ResidueConfidence::medium),
            residueItem(ResidueKind::fileDir, "C:\\ProgramData\\Shared", 4096, ResidueConfidence::low)});
    auto registry = std::make_shared<ScriptedResidueScanner>(
        ResidueKind::registryKey,
        std::vector<ResidueItem>{
            residueItem(ResidueKind::registryKey, "HKCU\\Software\\OldEditor", 2048, ResidueConfidence::high)});
    // Holding one scanner is enough to keep the whole scan unfinished while the working state is
    // drawn.
    auto registryGate = std::make_shared<Gate>();
    registry->gate = registryGate;
    auto shortcuts = std::make_shared<ScriptedResidueScanner>(ResidueKind::deadShortcut, std::vector<ResidueItem>{});
    // Nothing on the machine is touched: the index of installed programs is empty, and the removal
    // callback merely adds up a report. For the first folder alone it would give one item and
    // 183,500,800 bytes freed.
    ResidueProvider provider(
        {files, registry, shortcuts}, [] { return InstalledProgramIndex({}); },
        [](const std::vector<ResidueItem>& items, const RemovalControl&) {
            ResidueCleanReport report;
            for (const ResidueItem& item : items) {
                report.bytesFreed += item.size;
                ++report.itemsDeleted;
            }
            report.backupDir = "C:\\Users\\me\\AppData\\Roaming\\Kelvane\\backups\\20240305-100000";
            return report;
        });
    UninstallResidueScreen page(provider);
    page.resize(960, 760);
    page.show();
    settle();
    shoot(page, out, QStringLiteral("residue-before-") + theme);
    waitFor(&provider, &ResidueProvider::scanFinished, [&] {
        provider.scan();
        settle(300);
        shoot(page, out, QStringLiteral("residue-scanning-") + theme);
        registryGate->open();
    });
    // The list is looked up by its object name. If the name changes, the tick below is skipped and
    // the pictures are taken without it.
    auto* list = page.findChild<QAbstractItemView*>(QStringLiteral("residueList"));
    // The role is given as a bare number and has to match the one the list's model uses for this
    // value; renumbering the model's roles means changing it here too.
    if (list) list->model()->setData(list->model()->index(0, 0), true, Qt::UserRole + 3);
    settle();
    shoot(page, out, QStringLiteral("residue-scanned-") + theme);
    waitFor(&provider, &ResidueProvider::cleanFinished, [&] { provider.cleanSelected(); });
    shoot(page, out, QStringLiteral("residue-cleaned-") + theme);
}

void renderLargeFiles(const QString& out, const QString& theme) {
    TempDir dir;
    const char* names[] = {"Win11_23H2.iso", "holiday-2023.mp4", "backup/old-disk.img", "games/assets.pak",
                           "Downloads/dataset.zip"};
    // The sizes are 4096, 16,384, 36,864, 65,536 and 102,400 bytes. No two are equal, so an order
    // by size is the same in each run.
    for (int i = 0; i < 5; ++i) dir.writeFile(names[i], 4096 * (i + 1) * (i + 1));
    // The search reads real files, but the move callback just reports success, so the page shows a
    // finished clean while the files stay until the temporary folder goes.
    LargeFileProvider provider(platform::realFileSystem(), [](const std::string&) { return true; });
    LargeFileScreen page(provider);
    page.resize(960, 760);
    page.show();
    settle();
    shoot(page, out, QStringLiteral("large-before-") + theme);
    // The largest file has 102,400 bytes, so the limit is lowered to one byte to let all five be
    // listed.
    provider.setMinBytes(1);
    waitFor(&provider, &LargeFileProvider::scanFinished, [&] { provider.scan(dir.path()); });
    provider.selectTopN();
    // Unticks the second result, which needs at least two found files, so the picture shows ticked
    // and unticked rows together.
    provider.toggle(provider.items()[1].path, false);
    settle();
    shoot(page, out, QStringLiteral("large-scanned-") + theme);
    waitFor(&provider, &LargeFileProvider::cleanFinished, [&] { provider.cleanSelected(); });
    shoot(page, out, QStringLiteral("large-cleaned-") + theme);
}

void renderDuplicates(const QString& out, const QString& theme) {
    TempDir dir;
    for (const char* name : {"Photos/IMG_0001.jpg", "Backup/Photos/IMG_0001.jpg", "Desktop/IMG_0001 (1).jpg"})
        dir.writeFile(name, 3'500'000, 'p');
    // A different size and fill byte keep this pair apart from the three pictures above, which
    // gives two groups.
    for (const char* name : {"Downloads/setup.exe", "Downloads/setup (2).exe"}) dir.writeFile(name, 1'200'000, 's');
    DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(),
                               [](const std::string&) { return true; });
    DuplicateFilesScreen page(provider);
    page.resize(960, 760);
    page.show();
    settle();
    shoot(page, out, QStringLiteral("dup-before-") + theme);
    // The limit lies below both sizes, 3,500,000 and 1,200,000 bytes, so neither group is filtered
    // out.
    provider.setMinBytes(262'144);
    waitFor(&provider, &DuplicateProvider::scanFinished, [&] { provider.scan({dir.path()}); });
    shoot(page, out, QStringLiteral("dup-scanned-") + theme);
    // No tick is set here: the clean takes the copies that the search ticked on its own.
    waitFor(&provider, &DuplicateProvider::cleanFinished, [&] { provider.cleanSelected(); });
    shoot(page, out, QStringLiteral("dup-cleaned-") + theme);
}

void renderStartup(const QString& out, const QString& theme) {
    StartupFixture fixture;
    fixture.found = {registryStartupItem(StartupSource::registryRunCurrentUser, "OneDrive"),
                     registryStartupItem(StartupSource::registryRunLocalMachine, "SecurityHealth",
                                         "%windir%\\system32\\SecurityHealthSystray.exe"),
                     folderStartupItem(StartupSource::startupFolderUser, "Notes")};
    // This item is ticked below together with the first one, so the last picture shows a removal
    // that failed beside one that worked. The third item stays unticked.
    fixture.failing = {"SecurityHealth"};
    auto provider = fixture.makeProvider();
    StartupManagerScreen page(*provider);
    page.resize(960, 760);
    page.show();
    settle();
    shoot(page, out, QStringLiteral("startup-before-") + theme);
    provider->scan();
    // The wait asks for the state, not for a signal, so it ends at once if the provider is already
    // idle.
    QTest::qWaitFor([&] { return !provider->isBusy(); }, 5000);
    settle();
    provider->toggle(fixture.found[0].id, true);
    provider->toggle(fixture.found[1].id, true);
    settle();
    shoot(page, out, QStringLiteral("startup-scanned-") + theme);
    provider->removeSelected();
    QTest::qWaitFor([&] { return !provider->isBusy(); }, 5000);
    settle();
    shoot(page, out, QStringLiteral("startup-cleaned-") + theme);
}

}  // namespace

// Makes eighteen pictures for each pair of language and scheme, 72 in all, in the folder named by
// the first argument or in "page-shots" under the working directory.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppStyle::install(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("page-shots");
    QDir().mkpath(out);
    for (const QString language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        const LocalizationScope scope(language);
        // The current scope is a bare pointer to a local object, so it is cleared at the end of
        // the loop body, before the object dies. The pages are built in between and take their
        // texts from it.
        LocalizationScope::setCurrent(&scope);
        for (bool dark : {false, true}) {
            // Applied before any page of this round is built, so the widgets start out in the
            // right scheme.
            applyTheme(dark);
            // The ending of each file name, for instance "zh-light", which gives
            // "junk-before-zh-light.png".
            const QString theme = language + u'-' + (dark ? QStringLiteral("dark") : QStringLiteral("light"));
            renderJunk(out, theme);
            renderResidue(out, theme);
            renderLargeFiles(out, theme);
            renderDuplicates(out, theme);
            renderStartup(out, theme);
        }
        LocalizationScope::setCurrent(nullptr);
    }
    return 0;
}
