#pragma once

#include <string>
#include <vector>

#include "domain/entities/duplicate_group.h"

namespace kelvane {

// One duplicate group and which of its paths the keep rule ticks for removal.
struct TickedGroup {
    DuplicateGroup group;
    std::vector<bool> ticked;  // per path, in the group's order

    // Keep-first ticks every copy after the first; keep-oldest every copy but
    // the least recently written (the first of equals; an unreadable file
    // counts as the newest).
    static TickedGroup tick(const DuplicateGroup& group, const std::string& keep);
};

}  // namespace kelvane
