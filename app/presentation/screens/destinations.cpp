#include "presentation/kelvane_app.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/home_screen.h"
#include "presentation/screens/installed_programs_screen.h"
#include "presentation/screens/settings_screen.h"
#include "presentation/screens/startup_manager_screen.h"

namespace kelvane {

// A destination without a page shows a placeholder. A feature's page takes
// its place by replacing that nullptr in one line, e.g.
//   [](KelvaneApp& app, QWidget* parent) -> QWidget* { return new JunkScreen(app.scan(), parent); }
QList<HomeScreen::Destination> HomeScreen::destinations() {
    return {
        {QStringLiteral("nav.junk"), QStringLiteral("cleaning_services"), QStringLiteral("cleaning_services"),
         QStringLiteral("junk"), nullptr},
        {QStringLiteral("nav.residue"), QStringLiteral("app_registration"), QStringLiteral("app_registration"),
         QStringLiteral("residue"), nullptr},
        {QStringLiteral("nav.largeFiles"), QStringLiteral("find_in_page"), QStringLiteral("find_in_page"),
         QStringLiteral("largeFiles"), nullptr},
        {QStringLiteral("nav.duplicates"), QStringLiteral("file_copy"), QStringLiteral("file_copy"),
         QStringLiteral("duplicates"), nullptr},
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
