/*
 * Runs an animation state machine on an object: a step moves the playing clip on, takes the
 * transitions that hold and writes the resulting pose through the binder. values_ has one float
 * per parameter, at the controller's own index, so it must be replaced together with controller_.
 * current_ is the state playing or being blended into, blend_ keeps the one being left, and left_
 * serves a single step. The setters only store values, which count when step next tests the
 * transitions.
 */
#include "engine/anim/animator.hpp"

#include "engine/core/object.hpp"

#include <spdlog/spdlog.h>

namespace kerb::engine {

using anim::ConditionMode;
using anim::ParameterType;

namespace {

// Transitions of no length taken in one step at the most, so that two states
// that send each other back at once cannot hold the frame.
constexpr int maxTransitionsPerStep = 8;

const char* typeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "int";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "";
}

std::vector<float> defaults(const anim::Controller& controller) {
    std::vector<float> values;
    for (const anim::Parameter& p : controller.parameters())
        values.push_back(p.defaultValue);
    return values;
}

} // namespace

// Carries values and the playing state over by name, since indices may differ between controllers.
// If the bool Phase2 was 1 at index 0 and is at index 3 in the new controller, values_[3] becomes
// 1. A null controller leaves everything cleared, and a running blend is dropped in any case.
void Animator::setController(std::shared_ptr<const anim::Controller> controller) {
    const auto old = std::exchange(controller_, std::move(controller));
    const std::vector<float> oldValues = std::exchange(values_, {});
    const Playing oldPlaying = current_;
    current_ = {};
    blend_.reset();
    if (!controller_) return;
    values_ = defaults(*controller_);
    if (!old) return;
    for (std::size_t i = 0; i < old->parameters().size(); ++i) {
        const anim::Parameter& p = old->parameters()[i];
        if (const auto at = controller_->parameterIndex(p.name))
            if (controller_->parameters()[static_cast<std::size_t>(*at)].type == p.type)
                values_[static_cast<std::size_t>(*at)] = oldValues[i];
    }
    if (oldPlaying.state >= 0)
        if (const auto at =
                controller_->stateIndex(old->states()[static_cast<std::size_t>(oldPlaying.state)].name)) {
            // enter takes the clip from the new controller, and seek then puts it at the old
            // playhead's elapsed time. If no state has the old name, current_ stays at -1 and the
            // next step enters the default state.
            enter(*at, 0);
            current_.head.seek(oldPlaying.head.elapsed());
        }
}

// Without a controller the call returns without a log, and the value is not kept for a controller
// set later.
void Animator::setParameter(std::string_view name, ParameterType type, float value) {
    if (!controller_) return;
    const auto at = controller_->parameterIndex(name);
    if (!at || controller_->parameters()[static_cast<std::size_t>(*at)].type != type) {
        spdlog::warn("animator on \"{}\": no {} parameter \"{}\"", object().name(), typeName(type), name);
        return;
    }
    values_[static_cast<std::size_t>(*at)] = value;
}

std::optional<float> Animator::parameter(std::string_view name, ParameterType type) const {
    if (!controller_) return std::nullopt;
    const auto at = controller_->parameterIndex(name);
    if (!at || controller_->parameters()[static_cast<std::size_t>(*at)].type != type) {
        spdlog::warn("animator on \"{}\": no {} parameter \"{}\"", object().name(), typeName(type), name);
        return std::nullopt;
    }
    return values_[static_cast<std::size_t>(*at)];
}

void Animator::SetBool(std::string_view name, bool value) {
    setParameter(name, ParameterType::Bool, value ? 1 : 0);
}
void Animator::SetFloat(std::string_view name, float value) {
    setParameter(name, ParameterType::Float, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, which holds whole numbers exactly up to 16777216 either side of zero.
    setParameter(name, ParameterType::Int, static_cast<float>(value));
}
// The trigger stays raised from step to step until takeTransition uses it up, ResetTrigger clears
// it or the values return to their defaults.
void Animator::SetTrigger(std::string_view name) {
    setParameter(name, ParameterType::Trigger, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    setParameter(name, ParameterType::Trigger, 0);
}

bool Animator::GetBool(std::string_view name) const {
    return parameter(name, ParameterType::Bool).value_or(0) != 0;
}
float Animator::GetFloat(std::string_view name) const {
    return parameter(name, ParameterType::Float).value_or(0);
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(parameter(name, ParameterType::Int).value_or(0));
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return;
    const auto at = controller_->stateIndex(state);
    if (!at) {
        spdlog::warn("animator on \"{}\": no state \"{}\"", object().name(), state);
        return;
    }
    blend_.reset();
    enter(*at, normalizedTime);
}

// Before the first step current_.state is -1, and the answer is the default state, which that step
// will enter.
const std::string& Animator::currentState() const {
    static const std::string none;
    if (!controller_) return none;
    const int state = current_.state >= 0 ? current_.state : controller_->defaultState();
    return controller_->states()[static_cast<std::size_t>(state)].name;
}

// normalizedTime counts passes of the clip: 1.5 on a clip of 0.5 seconds seeks to 0.75 seconds. A
// state without a clip ignores it.
void Animator::enter(int state, double normalizedTime) {
    const auto& clip = controller_->states()[static_cast<std::size_t>(state)].clip;
    current_ = {state, anim::Playhead(clip, clip && clip->loop)};
    if (clip && normalizedTime > 0) current_.head.seek(normalizedTime * clip->length);
}

void Animator::bindIfNeeded() {
    if (bound_) return;
    binder_.reset(object(), partAccess());
    bound_ = true;
}

bool Animator::holds(std::size_t transition) const {
    const anim::Transition& t = controller_->transitions()[transition];
    // The small allowance lets a playhead at 0.9999999 count as having reached an exit time of 1.
    if (t.exitTime && current_.head.normalizedTime() < *t.exitTime - 1e-6) return false;
    // params[i] is the index of the parameter that conditions[i] tests. All conditions must hold;
    // with no conditions and no exit time, the transition holds at once.
    const std::vector<int>& params = controller_->conditionParameters(transition);
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const float v = values_[static_cast<std::size_t>(params[i])];
        const float x = t.conditions[i].threshold;
        bool ok = false;
        switch (t.conditions[i].mode) {
        case ConditionMode::True:
            ok = v != 0;
            break;
        case ConditionMode::False:
            ok = v == 0;
            break;
        case ConditionMode::Greater:
            ok = v > x;
            break;
        case ConditionMode::Less:
            ok = v < x;
            break;
        case ConditionMode::Equals:
            ok = v == x;
            break;
        case ConditionMode::NotEqual:
            ok = v != x;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::takeTransition() {
    const auto& transitions = controller_->transitions();
    // Transitions from any state come first.
    for (const bool any : {true, false})
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const int from = controller_->fromIndex(i);
            const int to = controller_->toIndex(i);
            // A transition from any state into the one already playing is skipped, or it would
            // restart that state whenever its conditions held.
            if (any ? (from >= 0 || to == current_.state) : from != current_.state) continue;
            if (!holds(i)) continue;
            // Using triggers up here makes one SetTrigger serve one transition, also within the
            // same step. Other parameter types keep their values.
            for (const int p : controller_->conditionParameters(i))
                if (controller_->parameters()[static_cast<std::size_t>(p)].type == ParameterType::Trigger)
                    values_[static_cast<std::size_t>(p)] = 0;
            // current_ must be copied before enter overwrites it. When A goes to B and B to C at
            // once in one step, left_ keeps A, the state that was playing when the chain began.
            if (transitions[i].duration > 0)
                blend_ = Blend{current_, 0, transitions[i].duration};
            else if (!left_)
                left_ = current_;
            enter(to, 0);
            return true;
        }
    return false;
}

// step calls this for the state being blended out as well, so onEvent hears the events of both
// clips during a blend.
void Animator::advance(Playing& playing, double seconds) {
    const float stateSpeed = controller_->states()[static_cast<std::size_t>(playing.state)].speed;
    anim::Playhead::Listener listener;
    if (onEvent) listener.event = [this](const anim::ClipEvent& e) { onEvent(e); };
    playing.head.advance(seconds * stateSpeed, listener);
}

void Animator::step(float seconds) {
    if (!controller_) return;
    bindIfNeeded();
    if (current_.state < 0) enter(controller_->defaultState(), 0);
    const double dt = static_cast<double>(seconds) * speed;
    left_.reset();
    if (blend_) {
        advance(blend_->from, dt);
        // A blend runs at the animator's speed, without the states' own speeds. With a duration of
        // 0.5 and a dt of 0.25, it is halfway after one step and over after the next.
        blend_->elapsed += static_cast<float>(dt);
    }
    advance(current_, dt);
    if (blend_ && blend_->elapsed >= blend_->duration) blend_.reset();
    // No transition is taken while a blend runs, and one that starts a blend ends the loop.
    for (int i = 0; i < maxTransitionsPerStep && !blend_ && takeTransition(); ++i) {
    }
    writePose();
}

void Animator::writePose() {
    pose_.clear();
    // Sampled first, so that the new state's clip is laid over it.
    if (left_) binder_.sample(left_->head.clip(), left_->head.clipTime(), pose_);
    if (blend_) {
        binder_.sample(blend_->from.head.clip(), blend_->from.head.clipTime(), pose_);
        // The incoming state is sampled into its own pose, because pose_ already holds the
        // outgoing one and the two are mixed by weight.
        scratch_.clear();
        binder_.sample(current_.head.clip(), current_.head.clipTime(), scratch_);
        pose_.blend(scratch_, blend_->duration > 0 ? blend_->elapsed / blend_->duration : 1.0F);
    } else {
        binder_.sample(current_.head.clip(), current_.head.clipTime(), pose_);
    }
    binder_.apply(pose_);
    left_.reset();
}

// Before the first step nothing is bound, so there is no rest pose to write. Resetting current_
// sets its state to -1, which makes the next step enter the default state; the binding is kept.
void Animator::onDisable() {
    if (writeDefaultsOnDisable && bound_) binder_.writeRest();
    if (!keepStateOnDisable && controller_) {
        current_ = {};
        blend_.reset();
        values_ = defaults(*controller_);
    }
}

} // namespace kerb::engine
