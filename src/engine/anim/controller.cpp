/*
 * Validates the pieces of a state machine once, in the constructor, and turns the names in its
 * transitions into indices that need no further lookup. Each failed check throws AnimError, so a
 * constructed controller has at least one state, unique names and transitions whose references all
 * resolve. The entries of resolved_ run parallel to transitions_, and the parameters of each entry
 * run parallel to that transition's conditions.
 */
#include "engine/anim/controller.hpp"

#include <fmt/format.h>

namespace kerb::engine::anim {

namespace {

// Triggers accept only True, and bools True or False; the ordering tests take floats and ints,
// while equality is kept to ints.
bool fits(ConditionMode mode, ParameterType type) {
    const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    if (type == ParameterType::Trigger) return mode == ConditionMode::True;
    switch (mode) {
    case ConditionMode::True:
    case ConditionMode::False:
        return flag;
    case ConditionMode::Greater:
    case ConditionMode::Less:
        return !flag;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
        return type == ParameterType::Int;
    }
    return false;
}

} // namespace

Controller::Controller(std::string name, std::vector<Parameter> parameters, std::vector<State> states,
                       std::string defaultState, std::vector<Transition> transitions)
    : name_(std::move(name)), parameters_(std::move(parameters)), states_(std::move(states)),
      transitions_(std::move(transitions)) {
    const auto fail = [&](const std::string& what) {
        // Uses the member name_, since the constructor's own argument has already been moved from.
        throw AnimError(fmt::format("controller \"{}\": {}", name_, what));
    };
    if (states_.empty()) fail("it has no states");
    // The lookup returns the first match, so an index other than i means an earlier parameter has
    // the same name.
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameterIndex(parameters_[i].name) != static_cast<int>(i))
            fail(fmt::format("parameter \"{}\" is declared twice", parameters_[i].name));
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (stateIndex(states_[i].name) != static_cast<int>(i))
            fail(fmt::format("state \"{}\" is declared twice", states_[i].name));
    // An empty default name picks the first state, which the check above guarantees to exist.
    if (defaultState.empty()) defaultState = states_.front().name;
    const auto start = stateIndex(defaultState);
    if (!start) fail(fmt::format("no default state \"{}\"", defaultState));
    default_ = *start;

    for (const Transition& t : transitions_) {
        const std::string label = fmt::format("transition {} -> {}", t.from.empty() ? "any" : t.from, t.to);
        Resolved r;
        // With an empty from, r.from keeps its initial -1 and no state is looked up.
        if (!t.from.empty()) {
            const auto from = stateIndex(t.from);
            if (!from) fail(fmt::format("{}: no state \"{}\"", label, t.from));
            r.from = *from;
        }
        const auto to = stateIndex(t.to);
        if (!to) fail(fmt::format("{}: no state \"{}\"", label, t.to));
        r.to = *to;
        if (t.conditions.empty() && !t.exitTime) fail(label + ": it needs a condition or an exit time");
        for (const Condition& c : t.conditions) {
            const auto p = parameterIndex(c.parameter);
            if (!p) fail(fmt::format("{}: no parameter \"{}\"", label, c.parameter));
            if (!fits(c.mode, parameters_[static_cast<std::size_t>(*p)].type))
                fail(fmt::format("{}: the test of \"{}\" does not fit its type", label, c.parameter));
            r.parameters.push_back(*p);
        }
        resolved_.push_back(std::move(r));
    }
}

std::optional<int> Controller::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> Controller::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace kerb::engine::anim
