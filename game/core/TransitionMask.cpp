/*
 * Moves a cover value between 0 and 1 and reports the moment the screen is hidden. Play picks the
 * direction; the value then advances either through the Animator, which writes it by the
 * registered property, or in Update when no suitable Animator is active. Both ways finish a cover
 * in Covered, and Update turns a finished Out into Clear.
 */
#include "game/core/TransitionMask.hpp"

#include <algorithm>

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {
constexpr float kEpsilon = 1e-4f;
}

void TransitionMask::VisitFields(ef::FieldVisitor& v) {
    v.Field("inDuration", inDuration);
    v.Field("outDuration", outDuration);
}

void TransitionMask::RegisterAnimatedProperties() {
    if (ef::AnimatedProperty::IsRegistered("TransitionMask.alpha")) return;
    ef::AnimatedProperty::Register(
        "TransitionMask.alpha",
        [](ef::Component& c, float a) { static_cast<TransitionMask&>(c).SetCoverAlpha(a); },
        [](const ef::Component& c) { return static_cast<const TransitionMask&>(c).coverAlpha(); });
}

// Looked up afresh on each call, so disabling the Animator hands the fade over to Update's own
// timing.
ef::Animator* TransitionMask::DrivingAnimator() const {
    ef::Animator* a = gameObject().GetComponent<ef::Animator>();
    if (a && a->isActiveAndEnabled() && a->HasState("TransitionMaskIn") &&
        a->HasState("TransitionMaskOut"))
        return a;
    return nullptr;
}

void TransitionMask::Covered() {
    // The state is settled before the handler runs, so a handler that plays TransitionMaskOut at
    // once does not have its Out state overwritten.
    alpha_ = 1.0f;
    state_ = State::Covered;
    // A copy: the handler may replace onCovered or load a scene.
    if (auto covered = onCovered) covered();
}

void TransitionMask::OnAnimationEvent(std::string_view name) {
    // The In test drops an event that arrives once the mask is already covered or has turned to
    // Out.
    if (name == "EndFadeAction" && state_ == State::In) Covered();
}

void TransitionMask::Play(std::string_view stateName) {
    if (ef::Animator* a = DrivingAnimator()) {
        if (stateName == "TransitionMaskIn" && state_ != State::In) {
            state_ = State::In;
            // From the current cover, so a half-done fade does not jump.
            a->Play(stateName, alpha_);
        } else if (stateName == "TransitionMaskOut" && state_ != State::Out) {
            state_ = State::Out;
            // Out runs from cover 1 down to 0, so its start is the complement: at cover 0.25 it
            // begins at 0.75.
            a->Play(stateName, 1.0f - alpha_);
        } else if (stateName != "TransitionMaskIn" && stateName != "TransitionMaskOut") {
            log::Warningf("TransitionMask: no state \"{}\"", stateName);
        }
        return;
    }
    if (stateName == "TransitionMaskIn") {
        if (state_ != State::In) state_ = State::In;
    } else if (stateName == "TransitionMaskOut") {
        if (state_ != State::Out) state_ = State::Out;
    } else {
        log::Warningf("TransitionMask: no state \"{}\"", stateName);
    }
}

void TransitionMask::Update() {
    if (DrivingAnimator()) {
        if (state_ == State::Out && alpha_ <= kEpsilon) {
            alpha_ = 0.0f;
            state_ = State::Clear;
        }
        return;
    }
    // The cap limits how far one stalled frame can move the fade. With inDuration 0.4, a frame of
    // 0.1 s adds 0.25, so a clear screen is covered on the fourth such frame; a duration of 0
    // completes in one.
    const float dt = std::min(ef::Time::UnscaledDeltaTime(), ef::Time::MaximumDeltaTime());
    if (state_ == State::In) {
        alpha_ = inDuration > 0 ? std::min(1.0f, alpha_ + dt / inDuration) : 1.0f;
        // Sums of frame times fall a hair short of the duration; that counts as covered.
        if (alpha_ >= 1.0f - kEpsilon) Covered();
    } else if (state_ == State::Out) {
        alpha_ = outDuration > 0 ? std::max(0.0f, alpha_ - dt / outDuration) : 0.0f;
        if (alpha_ <= kEpsilon) {
            alpha_ = 0.0f;
            state_ = State::Clear;
        }
    }
}

}  // namespace ef::game
