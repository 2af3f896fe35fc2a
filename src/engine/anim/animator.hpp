// The animation state machine on an object: it plays its controller's states
// on the object and its named parts, takes its transitions as the parameters
// change, and blends from one state into the next. It steps once a frame in
// its per-frame step (see PartDriver), times its speed.
//
// A disabled animator holds the pose it last wrote. With `writeDefaultsOnDisable`
// it puts its parts back in their rest pose instead. Without `keepStateOnDisable`
// it starts again from the default state, with every parameter at its default,
// when it is enabled again.
#pragma once

#include "engine/anim/controller.hpp"
#include "engine/anim/part_driver.hpp"
#include "engine/anim/playhead.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {

class Animator : public anim::PartDriver {
  public:
    float speed = 1;
    bool keepStateOnDisable = false;
    bool writeDefaultsOnDisable = false;
    // The events of the clips it plays, as they are passed.
    std::function<void(const anim::ClipEvent&)> onEvent;

    // Swaps the state machine. Parameters of the same name and type keep their
    // values, and a state of the same name keeps playing where it was, so that
    // a look swapped mid-play (another colour) does not jump.
    void setController(std::shared_ptr<const anim::Controller> controller);
    [[nodiscard]] const std::shared_ptr<const anim::Controller>& controller() const { return controller_; }

    // Unknown names and names of another type are logged and change nothing.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;

    // Goes to a state at once, without a blend, `normalizedTime` passes in.
    void Play(std::string_view state, float normalizedTime = 0);

    [[nodiscard]] bool isInTransition() const { return blend_.has_value(); }
    // The state playing, or being blended into; empty without a controller.
    [[nodiscard]] const std::string& currentState() const;
    [[nodiscard]] bool isInState(std::string_view name) const { return currentState() == name; }
    // Passes of the current state's clip played so far.
    [[nodiscard]] double normalizedTime() const { return current_.head.normalizedTime(); }

    // Moves the machine on by `seconds` (before speed) and writes the pose.
    void step(float seconds) override;
    void onDisable() override;

  private:
    struct Playing {
        int state = -1;
        anim::Playhead head;
    };
    struct Blend {
        Playing from;
        float elapsed = 0;
        float duration = 0;
    };

    void bindIfNeeded();
    void enter(int state, double normalizedTime);
    void setParameter(std::string_view name, anim::ParameterType type, float value);
    [[nodiscard]] std::optional<float> parameter(std::string_view name, anim::ParameterType type) const;
    [[nodiscard]] bool holds(std::size_t transition) const;
    // Takes the first transition that holds; returns whether one was taken.
    bool takeTransition();
    void advance(Playing& playing, double seconds);
    void writePose();

    std::shared_ptr<const anim::Controller> controller_;
    std::vector<float> values_;
    Playing current_;
    std::optional<Blend> blend_;
    // The state left without a blend in this step: its last pose is shown under the new state's.
    std::optional<Playing> left_;
    anim::PoseBinder binder_;
    anim::Pose pose_;
    anim::Pose scratch_;
    bool bound_ = false;
};

} // namespace kerb::engine
