#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/removal_plan.h"
#include "domain/entities/clean_report.h"
#include "data/platform/installed_program.h"
#include "domain/entities/disk_node.h"
#include "domain/entities/duplicate_group.h"
#include "domain/entities/large_file_item.h"
#include "domain/entities/residue_item.h"
#include "domain/entities/startup_item.h"

namespace kelvane {

// One duplicate group and which of its paths the keep rule ticks for removal.
struct TickedGroup {
    DuplicateGroup group;
    std::vector<bool> ticked;  // per path, in the group's order
};

// The console commands of the modules beyond junk: residue, large files,
// duplicates, the disk map, installed programs and startup items. Each runs
// its engine to the end and prints a text report for people or one JSON
// document; the formatters are separate so their output can be checked byte
// for byte.
class ModuleCommands {
public:
    ModuleCommands(std::ostream& out, std::ostream& err, std::istream& in);

    int runResidue(std::span<const std::string> args);
    int runLarge(std::span<const std::string> args);
    int runDups(std::span<const std::string> args);
    int runDiskMap(std::span<const std::string> args);
    int runPrograms(std::span<const std::string> args);
    int runStartup(std::span<const std::string> args);
    // Removes what a plan file lists, each entry only while the disk still
    // holds what was planned, each the way its module removes it.
    int runApply(std::span<const std::string> args);

    static void _residueText(const std::vector<ResidueItem>& items, std::ostream& out);
    static std::string _residueJson(const std::vector<ResidueItem>& items, bool partial);
    // `items` sorted largest first.
    static void _largeText(const std::vector<LargeFileItem>& items, std::ostream& out);
    static std::string _largeJson(const std::string& root, std::int64_t minBytes,
                                  const std::vector<LargeFileItem>& items, bool partial);
    static void _dupsText(const std::vector<TickedGroup>& groups, const std::string& keep, std::ostream& out);
    static std::string _dupsJson(const std::vector<TickedGroup>& groups, const std::string& keep, bool partial);
    static void _diskMapText(const DiskNode& root, std::size_t top, std::ostream& out);
    static std::string _diskMapJson(const DiskNode& root, std::size_t top, bool partial);
    static void _programsText(const std::vector<InstalledProgram>& programs, std::ostream& out);
    static std::string _programsJson(const std::vector<InstalledProgram>& programs, const std::string& sort);
    static void _startupText(const std::vector<StartupItem>& items, std::ostream& out);
    static std::string _startupJson(const std::vector<StartupItem>& items);

    // The items `select` names, comma-separated ids or "all", in the order
    // named; the first word that names no item instead.
    static std::variant<std::vector<StartupItem>, std::string> _selectStartup(const std::vector<StartupItem>& items,
                                                                              std::string_view select);
    // Removes the planned startup items still listed with the command they
    // had when planned, as the startup page removes them.
    static CleanReport _applyStartup(const std::vector<PlanEntry>& entries);

    // The programs matching `query` (name or publisher, any case), in the
    // order of `sort`: "name", "size", "date" or "publisher".
    static std::vector<InstalledProgram> _filterAndSort(std::vector<InstalledProgram> programs,
                                                        const std::string& query, const std::string& sort);
    // Keep-first ticks every copy after the first; keep-oldest every copy but
    // the least recently written (the first of equals; an unreadable file
    // counts as the newest).
    static TickedGroup _tick(const DuplicateGroup& group, const std::string& keep);

    // A plan's entry as it stands on disk now: none when it may be removed,
    // otherwise why not.
    static std::optional<std::string> _checkEntry(const PlanEntry& entry);

private:
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
