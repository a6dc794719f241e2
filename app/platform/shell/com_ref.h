#pragma once

namespace kelvane::platform {

// Owns one COM interface pointer and releases it on every path. `put` is
// the out-parameter of the calls that hand one out (CoCreateInstance,
// QueryInterface, SHCreateItemFromParsingName), which all take void**.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (_p) _p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    void** put() { return reinterpret_cast<void**>(&_p); }

private:
    T* _p = nullptr;
};

}  // namespace kelvane::platform
