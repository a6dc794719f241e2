#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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

// What a job off the UI thread ended with: its result, or the text of what
// it threw, for the holder to show as its error instead of crashing.
template <typename T>
struct JobOutcome {
    std::optional<T> value;
    std::string failure;
};

template <typename Work>
JobOutcome<std::invoke_result_t<Work>> runCatching(Work&& work) {
    JobOutcome<std::invoke_result_t<Work>> outcome;
    try {
        outcome.value = std::forward<Work>(work)();
    } catch (...) {
        outcome.failure = exceptionText(std::current_exception());
    }
    return outcome;
}

}  // namespace kelvane
