/*
 * Both functions rest on simpleCaseFold, so names are equal exactly when their folded forms match.
 */
#include "platform/system/text_case.h"

#include "core/utils/case_fold.h"

namespace kelvane::platform {

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return simpleCaseFold(a) == simpleCaseFold(b); }

std::string foldCase(std::string_view utf8) { return simpleCaseFold(utf8); }

}  // namespace kelvane::platform
