#pragma once
// FallingRockTrigger: the zone under a falling rock; the first character ("Player" or
// "PlayerIce") to enter it starts the rock's fall, and the zone is gone (one use).
#include "engine/scene/Component.hpp"
#include "game/elements/FallingRock.hpp"

namespace ef::game {

class FallingRockTrigger final : public ef::Component {
    EF_COMPONENT(FallingRockTrigger)
  public:
    ef::Ref<FallingRock> falling;  // layout: the rock it starts

    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
