// Shakes and punches: a target is moved through a row of offsets from where it
// stood when the tween started, and ends back there. A shake's offsets are
// drawn from an injected random source when it is made, so a seed gives the
// same shake every time; a punch swings towards a direction and back, less
// each time.
#pragma once

#include "engine/tween/value_driver.hpp"

#include <functional>
#include <vector>

namespace kerb::engine {

// Uniform draws in [0, 1).
using RandomSource = std::function<float()>;

struct ShakeSettings {
    glm::vec3 strength{1.0F}; // the largest offset along each axis
    int vibrato = 10;         // swings per second
    float randomness = 90;    // degrees by which a swing may turn from the opposite of the last; 0 to 180
    bool fadeOut = true;      // swings shrink to nothing by the end
};

// The offsets a shake passes through, the last one zero.
[[nodiscard]] std::vector<glm::vec3> shakeOffsets(float duration, const ShakeSettings& settings,
                                                  const RandomSource& random);
// The offsets of a punch: `amount`, then back past the start by `elasticity`
// (0 to 1) of it, shrinking evenly to zero.
[[nodiscard]] std::vector<glm::vec3> punchOffsets(glm::vec3 amount, float duration, int vibrato,
                                                  float elasticity);

// Moves through offsets in equal shares of the tween.
class OffsetsDriver final : public TweenDriver {
  public:
    OffsetsDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, std::vector<glm::vec3> offsets)
        : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {}
    void begin() override { base_ = get_(); }
    void apply(float eased, float cycle) override;

  private:
    Getter<glm::vec3> get_;
    Setter<glm::vec3> set_;
    std::vector<glm::vec3> offsets_;
    glm::vec3 base_{0};
};

} // namespace kerb::engine
