#pragma once
// TransitionMask: the full-screen mask of the fade, a small animator with the states
// "TransitionMaskIn" (covering) and "TransitionMaskOut" (uncovering), run on real time.
// coverAlpha() is what the renderer draws: 0 = screen clear, 1 = fully covered.
//
// When the In state reaches full cover it fires its covering event (`onCovered`) once; that is
// the frame on which the screen is hidden and a scene may be swapped. Playing In while In runs
// continues it; playing a state starts it from the current cover, so In on a covered screen
// fires the event on the next frame, and Out after a half-done In uncovers from there.
#include <functional>
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef {
class Animator;
}

namespace ef::game {

// With an ef::Animator on the same object whose controller has both states (the splash's fade
// loads content/anim/transition.json), the animator drives the cover through the animated
// property "TransitionMask.alpha" and its "EndFadeAction" event marks the covering frame;
// without one, the mask runs the same curves itself.
class TransitionMask : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(TransitionMask)
  public:
    enum class State { Clear, In, Covered, Out };

    float inDuration = 0.4f;   // seconds of real time from clear to covered
    float outDuration = 0.4f;  // seconds of real time from covered to clear
    std::function<void()> onCovered;

    void Update() override;
    void OnAnimationEvent(std::string_view name) override;
    // Registers "TransitionMask.alpha" with the animation module (once per process).
    static void RegisterAnimatedProperties();
    void SetCoverAlpha(float a) { alpha_ = a; }
    void VisitFields(ef::FieldVisitor& v) override;

    // "TransitionMaskIn" or "TransitionMaskOut"; another name is logged and ignored.
    void Play(std::string_view stateName);
    float coverAlpha() const { return alpha_; }
    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::In || state_ == State::Out; }

  private:
    ef::Animator* DrivingAnimator() const;
    void Covered();
    State state_ = State::Clear;
    float alpha_ = 0;
};

}  // namespace ef::game
