#pragma once

namespace kelvane::platform {

// COM on the calling thread for one scope, in the single-threaded apartment
// (COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE). Only an initialisation
// this object made (S_OK or S_FALSE) is undone, exactly once, so a thread
// already in another apartment model is left as it was. A no-op off Windows.
class ComApartment {
public:
    ComApartment() noexcept;
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool owned() const { return _owned; }

private:
    bool _owned = false;
};

}  // namespace kelvane::platform
