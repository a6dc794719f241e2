#include "presentation/kelvane_app.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/screens/home_screen.h"
#include "presentation/screens/installed_programs_screen.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/screens/settings_screen.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/screens/uninstall_residue_screen.h"

namespace kelvane {

// A destination without a page shows a placeholder. A feature's page takes
// its place by replacing that nullptr in one line, e.g.
//   [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new JunkScreen(app.scan(), parent); }
QList<HomeScreen::Destination> HomeScreen::destinations() {
    return {
        {QStringLiteral("nav.junk"), QStringLiteral("cleaning_services"), QStringLiteral("cleaning_services"),
         QStringLiteral("junk"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new JunkCleanScreen(app.scan(), parent); }},
        {QStringLiteral("nav.residue"), QStringLiteral("app_registration"), QStringLiteral("app_registration"),
         QStringLiteral("residue"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new UninstallResidueScreen(app.residue(), parent); }},
        {QStringLiteral("nav.largeFiles"), QStringLiteral("find_in_page"), QStringLiteral("find_in_page"),
         QStringLiteral("largeFiles"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new LargeFileScreen(app.largeFiles(), parent); }},
        {QStringLiteral("nav.duplicates"), QStringLiteral("file_copy"), QStringLiteral("file_copy"),
         QStringLiteral("duplicates"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new DuplicateFilesScreen(app.duplicates(), parent); }},
        {QStringLiteral("nav.startup"), QStringLiteral("power_settings_new"), QStringLiteral("power_settings_new"),
         QStringLiteral("startup"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new StartupManagerScreen(app.startup(), parent); }},
        {QStringLiteral("nav.disk"), QStringLiteral("pie_chart_outline"), QStringLiteral("pie_chart"),
         QStringLiteral("disk"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* {
             return new DiskAnalysisScreen(app.diskMap(), app.locale(), app.theme(), parent);
         }},
        {QStringLiteral("nav.programs"), QStringLiteral("inventory_2"), QStringLiteral("inventory_2"),
         QStringLiteral("programs"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* {
             return new InstalledProgramsScreen(app.programs(), app.locale(), app.theme(), parent);
         }},
        {QStringLiteral("nav.settings"), QStringLiteral("settings"), QStringLiteral("settings"),
         QStringLiteral("settings"),
         [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new SettingsScreen(app, parent); }},
    };
}

}  // namespace kelvane
