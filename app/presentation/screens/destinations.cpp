#include "presentation/providers/state_holders.h"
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
// its place by replacing that nullptr in one line that captures the holders
// it binds, e.g.
//   [&scan = holders.scan](QWidget* parent) -> QWidget* { return new JunkScreen(scan, parent); }
QList<HomeScreen::Destination> HomeScreen::destinations(const StateHolders& holders) {
    return {
        {QStringLiteral("nav.junk"), QStringLiteral("cleaning_services"), QStringLiteral("cleaning_services"),
         QStringLiteral("junk"),
         [&scan = holders.scan](QWidget* parent) -> QWidget* { return new JunkCleanScreen(scan, parent); }},
        {QStringLiteral("nav.residue"), QStringLiteral("app_registration"), QStringLiteral("app_registration"),
         QStringLiteral("residue"),
         [&residue = holders.residue](QWidget* parent) -> QWidget* {
             return new UninstallResidueScreen(residue, parent);
         }},
        {QStringLiteral("nav.largeFiles"), QStringLiteral("find_in_page"), QStringLiteral("find_in_page"),
         QStringLiteral("largeFiles"),
         [&largeFiles = holders.largeFiles](QWidget* parent) -> QWidget* {
             return new LargeFileScreen(largeFiles, parent);
         }},
        {QStringLiteral("nav.duplicates"), QStringLiteral("file_copy"), QStringLiteral("file_copy"),
         QStringLiteral("duplicates"),
         [&duplicates = holders.duplicates](QWidget* parent) -> QWidget* {
             return new DuplicateFilesScreen(duplicates, parent);
         }},
        {QStringLiteral("nav.startup"), QStringLiteral("power_settings_new"), QStringLiteral("power_settings_new"),
         QStringLiteral("startup"),
         [&startup = holders.startup](QWidget* parent) -> QWidget* {
             return new StartupManagerScreen(startup, parent);
         }},
        {QStringLiteral("nav.disk"), QStringLiteral("pie_chart_outline"), QStringLiteral("pie_chart"),
         QStringLiteral("disk"),
         [&diskMap = holders.diskMap, &theme = holders.theme](QWidget* parent) -> QWidget* {
             return new DiskAnalysisScreen(diskMap, theme, parent);
         }},
        {QStringLiteral("nav.programs"), QStringLiteral("inventory_2"), QStringLiteral("inventory_2"),
         QStringLiteral("programs"),
         [&programs = holders.programs, &theme = holders.theme](QWidget* parent) -> QWidget* {
             return new InstalledProgramsScreen(programs, theme, parent);
         }},
        {QStringLiteral("nav.settings"), QStringLiteral("settings"), QStringLiteral("settings"),
         QStringLiteral("settings"),
         [&theme = holders.theme, &locale = holders.locale, &schedule = holders.schedule](QWidget* parent) -> QWidget* {
             return new SettingsScreen(theme, locale, schedule, parent);
         }},
    };
}

}  // namespace kelvane
