#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/entities/installed_program.h"

namespace kelvane {

// The installed programs of one inventory build, and the loose questions the
// residue scanners ask of them.
class InstalledProgramIndex {
public:
    explicit InstalledProgramIndex(std::vector<InstalledProgram> programs);

    const std::vector<InstalledProgram>& programs() const { return _programs; }

    // Whether the directory `path` plausibly belongs to an installed program:
    // it is, contains or lies inside an install location, or its last
    // component loosely matches a program's name or publisher.
    bool matchesPath(std::string_view path) const;
    // Whether a registry key name plausibly is a program's publisher or name.
    bool matchesPublisherKey(std::string_view name) const;

private:
    static bool _fuzzyMatch(std::string_view candidate, std::string_view key);

    std::vector<InstalledProgram> _programs;
    // Normalised once per build: matching runs for every scanned directory.
    std::vector<std::string> _matchKeys;
    std::vector<std::optional<std::string>> _publisherKeys;
    std::vector<std::string> _locationKeys;  // case-folded; "" when the program has none
};

}  // namespace kelvane
