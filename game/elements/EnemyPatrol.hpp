#pragma once
// EnemyPatrol: a creature walking back and forth between two anchors at `speed`, turning round
// (its x scale negated, `faceRight` inverted) at each end.
#include "game/elements/Patrol.hpp"

namespace ef::game {

class EnemyPatrol final : public Patrol {
    EF_COMPONENT(EnemyPatrol)
  public:
    float speed = 1;        // layout: world units per second
    bool faceRight = true;  // it faces right now

    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    float Speed() const override { return speed; }
    void Arrived(bool atPos1) override;
};

}  // namespace ef::game
