#include "domain/entities/clean_failure_text.h"

namespace kelvane {

std::string cleanFailureText(const CleanFailure& failure, const AppLocalizations& texts) {
    const bool systemWords =
        failure.outcome == RemovalOutcome::osError || failure.outcome == RemovalOutcome::unexpected;
    if (systemWords && !failure.detail.empty()) return failure.detail;
    std::string text = texts.t("removal." + std::string(removalOutcomeId(failure.outcome)));
    if (!failure.detail.empty()) text += " (" + failure.detail + ")";
    return text;
}

}  // namespace kelvane
