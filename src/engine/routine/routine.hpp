// Timed routines as C++ coroutines. A routine is a function returning
// `Routine` that awaits waits (`nextFrame()`, `seconds(2)`, `realtime(0.5)`,
// `endOfFrame()`, `fixedStep()`, `until(pred)`) or other routines. Started on a
// component, its first pass runs inside the start call; it belongs to that
// component and ends, without running further, when the component's object is
// switched off or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace kerb::engine {

enum class WaitKind { None, Frames, GameSeconds, RealSeconds, EndOfFrame, FixedStep, FixedSeconds, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double amount = 0;
    std::function<bool()> predicate;

    // Suspends the routine; the runner decides when it resumes.
    [[nodiscard]] bool await_ready() const noexcept { return kind == WaitKind::None; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Waits until a later frame (one frame per count).
[[nodiscard]] inline Wait nextFrame() {
    return {WaitKind::Frames, 1, {}};
}
[[nodiscard]] inline Wait frames(int count) {
    return {WaitKind::Frames, static_cast<double>(count), {}};
}
// Game (scaled) time; stands still while the time scale is 0.
[[nodiscard]] inline Wait seconds(double s) {
    return {WaitKind::GameSeconds, s, {}};
}
// Real (unscaled) time.
[[nodiscard]] inline Wait realtime(double s) {
    return {WaitKind::RealSeconds, s, {}};
}
[[nodiscard]] inline Wait endOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
[[nodiscard]] inline Wait fixedStep() {
    return {WaitKind::FixedStep, 0, {}};
}
// Fixed-step time (scaled), resumed on a fixed step.
[[nodiscard]] inline Wait fixedSeconds(double s) {
    return {WaitKind::FixedSeconds, s, {}};
}
// Resumes on the first frame on which `pred` is true (checked once a frame).
[[nodiscard]] inline Wait until(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

class Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            [[nodiscard]] bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Wait wait;                                  // what the innermost routine waits for
        double waitTarget = 0;                      // the frame or time at which it resumes
        std::coroutine_handle<promise_type> child;  // routine this one awaits
        std::coroutine_handle<promise_type> parent; // routine awaiting this one
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it to its end as a step of the awaiting one.
    [[nodiscard]] bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    [[nodiscard]] Handle release() { return std::exchange(h_, {}); }
    [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

} // namespace kerb::engine
