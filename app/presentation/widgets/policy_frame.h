#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "data/policy/machine_policy.h"

namespace kelvane {

// Why `policy` lets nothing be removed (plans only, or a policy file that
// cannot be read or that others could change), in the window's language;
// empty when it lets removals go ahead.
QString policyHoldText(const MachinePolicy& policy);

// A page as the machine policy lets it be: a module the policy turned off
// shows only "Managed by your organisation" (the page is not made); while
// the policy removes nothing, the page shows its results under a banner
// that says why, and every one of its clean and delete buttons stays
// disabled with that reason as its tooltip; the junk page also says which
// categories the policy turned off. Otherwise the page as made.
// `module` is the console's name for it ("junk", "residue", …).
QWidget* pageUnderPolicy(const MachinePolicy& policy, const char* module, const std::function<QWidget*(QWidget*)>& make,
                         QWidget* parent);

}  // namespace kelvane
