#pragma once
// SpiderPatrol: a spider going up and down its thread between two anchors at 1 unit per second,
// turning over (its y scale negated) at each end; its legs move (`anim` on) on the way to
// `pos1` and hang still on the way back.
#include "engine/anim/Animator.hpp"
#include "game/elements/Patrol.hpp"

namespace ef::game {

class SpiderPatrol final : public Patrol {
    EF_COMPONENT(SpiderPatrol)
  public:
    static constexpr float kSpeed = 1;  // world units per second

    ef::Ref<ef::Animator> anim;  // layout: its animator

    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    float Speed() const override { return kSpeed; }
    void Arrived(bool atPos1) override;
};

}  // namespace ef::game
