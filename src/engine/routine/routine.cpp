/*
 * Links awaiting routines into a chain of parents and children and passes control along it, while
 * a wait is only noted in the promise for the runner to read.
 */
#include "engine/routine/routine.hpp"

#include <exception>
#include <spdlog/spdlog.h>

namespace kerb::engine {

void Wait::await_suspend(std::coroutine_handle<> h) const {
    auto typed = Routine::Handle::from_address(h.address());
    // The cast holds only for a Routine's handle, so a Wait can be awaited in no other kind of
    // coroutine.
    typed.promise().wait = *this;
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
    auto parent = h.promise().parent;
    if (parent) {
        // Unlinked before the parent runs, so that the parent is the innermost routine again.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Logged and swallowed: a failed routine counts as finished, and its parent carries on.
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine failed: {}", e.what());
    } catch (...) {
        spdlog::error("routine failed with an unknown error");
    }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    parent.promise().child = h_;
    parent.promise().wait = {};
    h_.promise().parent = parent;
    return h_;
}

} // namespace kerb::engine
