#pragma once
// AnimatorController: the states, parameters and transitions that Animators share. Built in code
// or by AnimationLoader from a file under content/anim/; immutable once handed to an Animator.
//
//   auto c = std::make_shared<ef::AnimatorController>();
//   c->AddState("Idle", idleClip);            // the first state is the default one
//   c->AddState("Open", openClip);
//   c->AddBool("open");
//   c->AddTrigger("hit");
//   c->AddTransition("Idle", "Open").When("open");
//   c->AddTransition("Open", "Idle").WithExitTime(1.0f);          // back when the clip has played
//   c->AddAnyStateTransition("Hit").When("hit");
//
// Transitions are instant (no cross-fade). Each update the animator checks any-state transitions
// first, then the current state's, in the order they were added, and takes the first one whose
// conditions all hold (and whose exit time, if any, has been reached); at most one per update.
// A trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Result.hpp"

namespace ef {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;  // bools only
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // a bool must equal it; a trigger must be set (value unused)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null
    float speed = 1;                            // multiplier on the animator's speed
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the source state (1 = one full play of its clip). Below 1 on a looping
    // state it is reached once per cycle.
    float exitTime = 1;
    // Normalized time the destination starts at.
    float offset = 0;
    // Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, bool value = true) {
        conditions.push_back({std::move(parameter), value});
        return *this;
    }
    AnimatorTransition& WithExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& StartingAt(float normalized) {
        offset = normalized;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

class AnimatorController {
  public:
    std::string name;

    // Returns the new state's index. Names are unique (asserted).
    int AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void SetDefaultState(std::string_view stateName);
    void AddBool(std::string paramName, bool defaultValue = false);
    void AddTrigger(std::string paramName);
    // Both states must exist (asserted). The reference is valid until the next Add call.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    int FindState(std::string_view stateName) const;      // -1 when unknown
    int FindParameter(std::string_view paramName) const;  // -1 when unknown
    int defaultState() const { return defaultState_; }    // -1 when there are no states

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

    // Conditions that name no parameter, and transitions that could never wait for anything
    // (no condition and no exit time), are errors.
    Status Validate() const;

  private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

}  // namespace ef
