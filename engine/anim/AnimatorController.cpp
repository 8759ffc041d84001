/*
 * Builds and looks up the state graph. Transitions refer to states by index, so states have to be
 * added before the transitions that name them, while conditions keep parameter names that Validate
 * checks afterwards. Lookups compare names exactly in a linear scan and return the first match.
 */
#include "engine/anim/AnimatorController.hpp"

#include <cassert>

#include <fmt/format.h>

namespace ef {

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    assert(clip && "a state needs a clip");
    assert(FindState(stateName) < 0 && "state names are unique");
    states_.push_back({std::move(stateName), std::move(clip), speed});
    // Later states leave the default alone; SetDefaultState is the way to pick another.
    if (defaultState_ < 0) defaultState_ = 0;
    // States are only appended, so the index stays valid for transitions and animators.
    return int(states_.size()) - 1;
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
    const int s = FindState(stateName);
    assert(s >= 0 && "default state must exist");
    // Where asserts are compiled out, an unknown name leaves the default as it was.
    if (s >= 0) defaultState_ = s;
}

void AnimatorController::AddBool(std::string paramName, bool defaultValue) {
    assert(FindParameter(paramName) < 0 && "parameter names are unique");
    parameters_.push_back({std::move(paramName), AnimatorParameterType::Bool, defaultValue});
}

void AnimatorController::AddTrigger(std::string paramName) {
    assert(FindParameter(paramName) < 0 && "parameter names are unique");
    parameters_.push_back({std::move(paramName), AnimatorParameterType::Trigger, false});
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = FindState(from);
    t.to = FindState(to);
    assert(t.from >= 0 && t.to >= 0 && "transition states must exist");
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = FindState(to);
    assert(t.to >= 0 && "transition state must exist");
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == paramName) return int(i);
    return -1;
}

// Stops at the first problem and returns it as text; an Animator logs it and uses the controller
// anyway.
Status AnimatorController::Validate() const {
    for (const AnimatorTransition& t : transitions_) {
        // kAnyState is -1 and must not index states_.
        const std::string from =
            t.from == AnimatorTransition::kAnyState ? "any state" : states_[t.from].name;
        const std::string label = fmt::format("transition {} -> {}", from, states_[t.to].name);
        // An exit time alone is enough, since it gives the transition something to wait for.
        if (t.conditions.empty() && !t.hasExitTime)
            return Fail(label +
                        " has neither a condition nor an exit time, so it would fire at once");
        for (const AnimatorCondition& c : t.conditions)
            if (FindParameter(c.parameter) < 0)
                return Fail(
                    fmt::format("{} tests '{}', which is not a parameter", label, c.parameter));
    }
    return {};
}

}  // namespace ef
