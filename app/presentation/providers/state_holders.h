#pragma once

namespace kelvane {

class DiskTreemapProvider;
class DuplicateProvider;
class HistoryProvider;
class InstalledProgramsProvider;
class KeepListProvider;
class LargeFileProvider;
class LocaleProvider;
class ResidueProvider;
class ScanProvider;
class ScheduleProvider;
class StartupProvider;
class ThemeProvider;

// Every state holder of the window, as the root that owns them fills it in,
// for the destinations table to hand each page the holders it binds. The
// holders outlive every page, so the references stay good.
struct StateHolders {
    ThemeProvider& theme;
    LocaleProvider& locale;
    ScheduleProvider& schedule;
    ScanProvider& scan;
    ResidueProvider& residue;
    LargeFileProvider& largeFiles;
    DuplicateProvider& duplicates;
    StartupProvider& startup;
    DiskTreemapProvider& diskMap;
    InstalledProgramsProvider& programs;
    HistoryProvider& history;
    KeepListProvider& keepList;
};

}  // namespace kelvane
