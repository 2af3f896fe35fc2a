// Drivers for plain values: to an end from wherever the target is when the
// tween starts, from a given start to an end, and blendable relative changes
// that add only their own step to the target, so several may run at once.
#pragma once

#include "engine/tween/driver.hpp"

#include <cmath>
#include <concepts>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace kerb::engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;
// Values that can be added; a quaternion turns instead.
template <class T>
concept AdditiveValue = TweenValue<T> && !std::same_as<T, glm::quat>;

template <class T> using Getter = std::function<T()>;
template <class T> using Setter = std::function<void(const T&)>;

namespace tween_value {

template <TweenValue T> T mix(const T& a, const T& b, float t) {
    if constexpr (std::same_as<T, glm::quat>) {
        return glm::slerp(a, b, t); // the short way round
    } else {
        return a + (b - a) * t;
    }
}

template <TweenValue T> double distance(const T& a, const T& b) {
    if constexpr (std::same_as<T, float>) {
        return std::abs(b - a);
    } else if constexpr (std::same_as<T, glm::quat>) {
        const float d = std::min(1.0F, std::abs(glm::dot(a, b)));
        return glm::degrees(2 * std::acos(d));
    } else {
        return glm::length(b - a);
    }
}

template <TweenValue T> T snap(const T& v) {
    if constexpr (std::same_as<T, glm::quat>) {
        return v;
    } else {
        return glm::round(v);
    }
}

} // namespace tween_value

template <TweenValue T> class ValueDriver : public TweenDriver {
  public:
    // Without `from` the start is read through `get` when the tween starts.
    ValueDriver(Getter<T> get, Setter<T> set, std::optional<T> from, T to)
        : get_(std::move(get)), set_(std::move(set)), from_(from), to_(to) {}

    void begin() override {
        if (!from_ && get_) from_ = get_();
        if (!from_) from_ = to_;
    }
    [[nodiscard]] double distance() const override { return tween_value::distance(start(), to_); }
    void apply(float eased, float cycle) override {
        T v = tween_value::mix(start(), to_, eased);
        if constexpr (AdditiveValue<T>) {
            if (cycle != 0) v += (to_ - start()) * cycle;
        }
        if (snapping) v = tween_value::snap(v);
        if (set_) set_(v);
    }

  protected:
    [[nodiscard]] const T& start() const { return from_ ? *from_ : to_; }
    [[nodiscard]] const T& end() const { return to_; }
    void setEnd(const T& to) { to_ = to; }

  private:
    Getter<T> get_;
    Setter<T> set_;
    std::optional<T> from_;
    T to_;
};

// Adds `amount` over the tween, step by step, to whatever the target holds.
template <AdditiveValue T> class RelativeDriver final : public TweenDriver {
  public:
    RelativeDriver(Getter<T> get, Setter<T> set, T amount)
        : get_(std::move(get)), set_(std::move(set)), amount_(amount) {}

    void begin() override { applied_ = T(0); }
    [[nodiscard]] double distance() const override { return tween_value::distance(T(0), amount_); }
    void apply(float eased, float cycle) override {
        const T offset = amount_ * (eased + cycle);
        T v = get_() + (offset - applied_);
        applied_ = offset;
        if (snapping) v = tween_value::snap(v);
        set_(v);
    }

  private:
    Getter<T> get_;
    Setter<T> set_;
    T amount_;
    T applied_{0};
};

} // namespace kerb::engine
