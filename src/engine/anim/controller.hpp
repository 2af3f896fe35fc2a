// An animation state machine as data: named parameters with their defaults,
// states that each play a clip, and transitions between them. A transition
// leaves its state (or any state) when all its conditions hold and, if it has
// an exit time, once the state has played that many passes of its clip; it
// then blends into the next state over its duration. Triggers stay set until
// a transition that tests them is taken. Animators share one controller.
#pragma once

#include "engine/anim/clip.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine::anim {

// Animation data that does not hold together; the message names the file and the place.
class AnimError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class ParameterType { Bool, Float, Int, Trigger };

struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

struct Condition {
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct Transition {
    std::string from; // empty: from any state (never to the state it is in)
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime; // passes of the state's clip
    float duration = 0;            // seconds of blending
};

struct State {
    std::string name;
    std::shared_ptr<const Clip> clip; // nothing: an empty state that holds the pose
    float speed = 1;
};

class Controller {
  public:
    // Checks the parts against each other: unknown states or parameters, a
    // transition that could never wait (no condition and no exit time), a
    // condition that does not fit its parameter's type. Throws AnimError.
    Controller(std::string name, std::vector<Parameter> parameters, std::vector<State> states,
               std::string defaultState, std::vector<Transition> transitions);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<Parameter>& parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<State>& states() const { return states_; }
    [[nodiscard]] const std::vector<Transition>& transitions() const { return transitions_; }
    [[nodiscard]] int defaultState() const { return default_; }

    [[nodiscard]] std::optional<int> parameterIndex(std::string_view name) const;
    [[nodiscard]] std::optional<int> stateIndex(std::string_view name) const;
    // Resolved at construction: the index of each transition's states and conditions' parameters.
    [[nodiscard]] int fromIndex(std::size_t transition) const { return resolved_[transition].from; }
    [[nodiscard]] int toIndex(std::size_t transition) const { return resolved_[transition].to; }
    [[nodiscard]] const std::vector<int>& conditionParameters(std::size_t transition) const {
        return resolved_[transition].parameters;
    }

  private:
    struct Resolved {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<int> parameters;
    };

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Resolved> resolved_;
    int default_ = 0;
};

} // namespace kerb::engine::anim
