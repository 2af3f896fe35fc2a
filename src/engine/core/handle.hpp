// Handles to engine-owned things (objects, components). A handle never dangles:
// once its target has been destroyed it reads as empty.
#pragma once

#include "engine/core/life.hpp"

namespace kerb::engine {

template <class T> class Handle {
  public:
    Handle() = default;
    Handle(T* target, Watch watch) : target_(target), watch_(std::move(watch)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.getUnchecked()), watch_(other.watch()) {}

    [[nodiscard]] T* get() const { return watch_.alive() ? target_ : nullptr; }
    [[nodiscard]] T* operator->() const { return get(); }
    [[nodiscard]] T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    [[nodiscard]] const Watch& watch() const { return watch_; }
    [[nodiscard]] T* getUnchecked() const { return target_; }

    // Two handles are equal when they name the same live target, or are both empty.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* target_ = nullptr;
    Watch watch_;
};

} // namespace kerb::engine
