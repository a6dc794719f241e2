#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/i18n/message.h"

namespace kelvane {

// Every text a person sees, in Simplified Chinese and English, from the
// tables in texts/. An instance is fixed to one language code; a language
// change makes a new one.
class AppLocalizations {
public:
    // Placeholder name and replacement, applied in this order.
    using Params = std::vector<std::pair<std::string, std::string>>;

    explicit AppLocalizations(std::string languageCode = "zh");

    const std::string& languageCode() const { return _languageCode; }
    // "en" for any code beginning with "en", otherwise "zh".
    std::string_view lang() const;

    // The text for `key` with every "{name}" of `params` replaced; an unknown
    // key comes back unchanged, a placeholder without a value stays as written.
    // A count goes in as "n": English then takes the entry's form for one.
    std::string t(std::string_view key, const Params& params = {}) const;
    std::string t(const Message& message) const { return t(message.key, message.params); }

private:
    std::string _languageCode;
};

}  // namespace kelvane
