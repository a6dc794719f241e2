/*
 * Builds the table of the window's destinations: for each, its text key, icon names, identifier
 * and a function that creates its page when given a parent. No page is built here; the functions
 * run later, so what they capture has to stay valid until then. They bind the providers
 * themselves, not the StateHolders struct, which may be gone by the time a page is made. Five of
 * the functions are wrapped so that the page is created through pageUnderPolicy, while the disk,
 * programs, history and settings pages are created directly.
 */
#include "presentation/providers/keep_list_provider.h"
#include "presentation/providers/state_holders.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/screens/history_screen.h"
#include "presentation/screens/home_screen.h"
#include "presentation/screens/installed_programs_screen.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/screens/settings_screen.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/widgets/policy_frame.h"

namespace kelvane {

// A destination without a page shows a placeholder. A feature's page takes
// its place by replacing that nullptr in one line that captures the holders
// it binds, e.g.
//   [&scan = holders.scan](QWidget* parent) -> QWidget* { return new JunkScreen(scan, parent); }
QList<HomeScreen::Destination> HomeScreen::destinations(const StateHolders& holders) {
    // The pages that remove things, as the machine policy lets them be.
    const auto managed = [&policy = holders.keepList.policy()](const char* module, auto make) {
        // The policy is held by reference, so the object behind keepList.policy() must outlive
        // this function. The inner builder is copied in because the argument ends with the call to
        // managed. The module name is kept as a bare pointer, which works because the callers pass
        // string literals; a temporary string's buffer would dangle.
        return [&policy, module, make](QWidget* parent) -> QWidget* {
            return pageUnderPolicy(policy, module, make, parent);
        };
    };
    return {
        {QStringLiteral("nav.junk"), QStringLiteral("cleaning_services"), QStringLiteral("cleaning_services"),
         QStringLiteral("junk"),
         managed("junk",
                 [&scan = holders.scan](QWidget* parent) -> QWidget* { return new JunkCleanScreen(scan, parent); })},
        {QStringLiteral("nav.residue"), QStringLiteral("app_registration"), QStringLiteral("app_registration"),
         QStringLiteral("residue"),
         managed("residue",
                 [&residue = holders.residue](QWidget* parent) -> QWidget* {
                     return new UninstallResidueScreen(residue, parent);
                 })},
        {QStringLiteral("nav.largeFiles"), QStringLiteral("find_in_page"), QStringLiteral("find_in_page"),
         QStringLiteral("largeFiles"),
         managed("large",
                 [&largeFiles = holders.largeFiles](QWidget* parent) -> QWidget* {
                     // The policy module is "large" while the destination's identifier is
                     // "largeFiles"; the two names are separate and can't be swapped for each
                     // other.
                     return new LargeFileScreen(largeFiles, parent);
                 })},
        {QStringLiteral("nav.duplicates"), QStringLiteral("file_copy"), QStringLiteral("file_copy"),
         QStringLiteral("duplicates"),
         managed("dups",
                 [&duplicates = holders.duplicates](QWidget* parent) -> QWidget* {
                     // Here too the names differ: "dups" for the policy, "duplicates" for the
                     // destination.
                     return new DuplicateFilesScreen(duplicates, parent);
                 })},
        {QStringLiteral("nav.startup"), QStringLiteral("power_settings_new"), QStringLiteral("power_settings_new"),
         QStringLiteral("startup"),
         managed("startup",
                 [&startup = holders.startup](QWidget* parent) -> QWidget* {
                     return new StartupManagerScreen(startup, parent);
                 })},
        {QStringLiteral("nav.disk"), QStringLiteral("pie_chart_outline"), QStringLiteral("pie_chart"),
         QStringLiteral("disk"),
         [&diskMap = holders.diskMap, &theme = holders.theme](QWidget* parent) -> QWidget* {
             // The theme is handed over as well because this page takes icon and text colours from
             // it in code and follows its colorsChanged signal.
             return new DiskAnalysisScreen(diskMap, theme, parent);
         }},
        {QStringLiteral("nav.programs"), QStringLiteral("inventory_2"), QStringLiteral("inventory_2"),
         QStringLiteral("programs"),
         [&programs = holders.programs, &theme = holders.theme](QWidget* parent) -> QWidget* {
             return new InstalledProgramsScreen(programs, theme, parent);
         }},
        {QStringLiteral("nav.history"), QStringLiteral("history"), QStringLiteral("history"), QStringLiteral("history"),
         [&history = holders.history](QWidget* parent) -> QWidget* { return new HistoryScreen(history, parent); }},
        {QStringLiteral("nav.settings"), QStringLiteral("settings"), QStringLiteral("settings"),
         QStringLiteral("settings"),
         [&theme = holders.theme, &locale = holders.locale, &schedule = holders.schedule, &keepList = holders.keepList](
             QWidget* parent) -> QWidget* { return new SettingsScreen(theme, locale, schedule, keepList, parent); }},
    };
}

}  // namespace kelvane
