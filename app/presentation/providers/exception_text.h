#pragma once

#include <exception>
#include <string>

namespace kelvane {

// The text a state holder shows and logs for an exception it caught.
inline std::string exceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace kelvane
