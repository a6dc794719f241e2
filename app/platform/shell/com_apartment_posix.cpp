#include "platform/shell/com_apartment.h"

namespace kelvane::platform {

ComApartment::ComApartment() noexcept = default;
ComApartment::~ComApartment() = default;

}  // namespace kelvane::platform
