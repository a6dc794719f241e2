// Draws the disk map and installed programs pages to PNG in light and dark,
// Chinese and English, for a person to look at.
// Usage: kelvane_render_diskmap_pages <output-folder> [disk-root]   (offscreen platform)
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <cstdio>

#include "disk_map_test_support.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/installed_programs_provider.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/installed_programs_screen.h"
#include "presentation/widgets/treemap_view.h"

using namespace kelvane;

namespace {

// Waits 50 ms so that pending layout and painting are done before the page is grabbed. A failed
// write is reported and returned, not thrown, so the caller can go on with the other pictures.
bool save(QWidget& page, const QString& path) {
    QTest::qWait(50);
    if (!page.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A window background that follows the theme, as the app-wide style will.
void paintBackground(QWidget& page, test::PageEnvironment& env) {
    // Called with the environment the page was built in, so the colours match its theme. The
    // palette is edited as a copy and takes effect at `setPalette`.
    const auto colors = env.theme.colors();
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, colors.value("surface").value<QColor>());
    palette.setColor(QPalette::WindowText, colors.value("onSurface").value<QColor>());
    palette.setColor(QPalette::Base, colors.value("surfaceContainerLowest").value<QColor>());
    palette.setColor(QPalette::Text, colors.value("onSurface").value<QColor>());
    palette.setColor(QPalette::Button, colors.value("surfaceContainerHigh").value<QColor>());
    palette.setColor(QPalette::ButtonText, colors.value("onSurface").value<QColor>());
    palette.setColor(QPalette::PlaceholderText, colors.value("onSurfaceVariant").value<QColor>());
    page.setPalette(palette);
    page.setAutoFillBackground(true);
}

// Fixed entries that show the page's range: long names, Chinese text, a missing location or date,
// and a last entry with nothing but its name. Sizes are in KB, so 524288 is 512 MB.
std::vector<InstalledProgram> samplePrograms() {
    auto make = [](std::string name, std::optional<std::string> publisher, std::optional<std::string> version,
                   std::optional<std::string> location, std::optional<std::string> date,
                   std::optional<std::uint32_t> kb, std::optional<std::string> uninstall) {
        InstalledProgram p;
        p.name = std::move(name);
        p.publisher = std::move(publisher);
        p.displayVersion = std::move(version);
        p.installLocation = std::move(location);
        p.installDate = std::move(date);
        p.estimatedSizeKb = kb;
        p.uninstallString = std::move(uninstall);
        // Reads `p.name`, because the `name` parameter has already been moved from. The names
        // differ, so the key paths do too.
        p.keyPath = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + p.name;
        return p;
    };
    return {
        make("7-Zip 23.01 (x64)", "Igor Pavlov", "23.01", "c:\\program files\\7-zip", "20240307", 5530,
             "\"C:\\Program Files\\7-Zip\\Uninstall.exe\""),
        make("Microsoft Visual C++ 2015-2022 Redistributable (x64)", "Microsoft Corporation", "14.38.33130.0",
             std::nullopt, "20231120", 20480, "MsiExec.exe /X{5AF95FD8-A22E-458F-ACEE-C61BD787178E}"),
        make("Notepad++ (64-bit x64)", "Notepad++ Team", "8.6.2", "c:\\program files\\notepad++", std::nullopt, 15200,
             "\"C:\\Program Files\\Notepad++\\uninstall.exe\""),
        make("微信", "腾讯科技(深圳)有限公司", "3.9.8.25", "c:\\program files\\tencent\\wechat", "20240115", 524288,
             "\"C:\\Program Files\\Tencent\\WeChat\\Uninstall.exe\""),
        make("Portable Helper", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
    };
}

}  // namespace

// Writes three pictures for each of two languages and two themes, twelve in all, named like
// `zh-dark-disk-map.png`. Returns 64 when the folder argument is missing, and 1 when the scan does
// not end in time or a step fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-folder> [disk-root]\n", argv[0]);
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString diskRoot = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/share");
    QDir().mkpath(folder);

    // One scan serves every language and theme: the holder outlives pages.
    DiskTreemapProvider disk;
    disk.scan(diskRoot, 6);
    // Waits up to ten minutes for any status other than scanning, so a scan that ended without a
    // result also goes on to the drawing.
    if (!QTest::qWaitFor([&] { return disk.status() != DiskTreemapProvider::Status::scanning; }, 600000)) {
        std::fprintf(stderr, "the scan of %s did not finish\n", qPrintable(diskRoot));
        return 1;
    }
    InstalledProgramsProvider programs([] { return samplePrograms(); });

    // `&=` always evaluates its right side, so one failed picture does not keep the rest from
    // being drawn; it shows in the exit code.
    bool ok = true;
    for (const QString& language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        for (const bool dark : {false, true}) {
            const QString prefix = folder + "/" + language + "-" + (dark ? "dark" : "light") + "-";
            {
                // The environment comes before the page, whose constructor takes its theme, so the
                // page is destroyed first. The braces end both before the next environment is
                // made.
                test::PageEnvironment env(language, dark);
                // Never scanned, so the page shows its state before any result.
                DiskTreemapProvider idle;
                DiskAnalysisScreen page(idle, env.theme);
                paintBackground(page, env);
                page.resize(1000, 680);
                page.show();
                ok &= save(page, prefix + "disk-idle.png");
            }
            {
                test::PageEnvironment env(language, dark);
                DiskAnalysisScreen page(disk, env.theme);
                paintBackground(page, env);
                page.resize(1000, 680);
                page.show();
                // The scan was started on the provider and not from this page, so the field is
                // filled by hand to agree with the map.
                page.findChild<QLineEdit*>("disk.rootField")->setText(diskRoot);
                // Hover the largest tile so the status line and border show.
                auto* map = page.findChild<TreemapView*>("treemapView");
                QTest::qWait(20);
                // A scan that yields no tiles has nothing to hover; the page is then saved as it
                // stands.
                if (!map->tiles().empty()) {
                    const QPointF at = map->tiles().front().second.center();
                    QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                     Qt::NoModifier);
                    // `sendEvent` delivers the move before it returns, so the hover is in place
                    // when `save` grabs the page. No real pointer is needed, which suits the
                    // offscreen platform.
                    QApplication::sendEvent(map, &move);
                }
                ok &= save(page, prefix + "disk-map.png");
            }
            {
                test::PageEnvironment env(language, dark);
                InstalledProgramsScreen page(programs, env.theme);
                paintBackground(page, env);
                page.resize(1000, 680);
                page.show();
                // The provider is shared by all the rounds; once it is loaded, this returns at
                // once. A timeout marks the run as failed, but the page is still saved.
                ok &= QTest::qWaitFor([&] { return programs.status() == InstalledProgramsProvider::Status::loaded; });
                ok &= save(page, prefix + "programs.png");
            }
        }
    }
    return ok ? 0 : 1;
}
