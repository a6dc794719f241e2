#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelvane {

// Words not yet chosen: a key of the text tables and the values for its
// placeholders. What the scanners and policies find or refuse is handed up in
// this form, so the window and the console each say it in their reader's
// language and nothing below them makes a sentence. A count among the values is
// written as people read it (groupedNumber), as the window writes its own.
struct Message {
    std::string key;
    std::vector<std::pair<std::string, std::string>> params = {};

    bool operator==(const Message&) const = default;
};

}  // namespace kelvane
