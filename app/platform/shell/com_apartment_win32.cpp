#include "platform/shell/com_apartment.h"

#include <objbase.h>

namespace kelvane::platform {

ComApartment::ComApartment() noexcept {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    _owned = hr == S_OK || hr == S_FALSE;
}

ComApartment::~ComApartment() {
    if (_owned) CoUninitialize();
}

}  // namespace kelvane::platform
