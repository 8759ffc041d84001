#pragma once
// FallingRockLandingTrigger: a trigger under a falling rock that moves with it; when it first
// meets ground tagged "Ground" it shakes the camera through the rock and is gone.
#include "engine/scene/Component.hpp"
#include "game/elements/FallingRock.hpp"

namespace ef::game {

class FallingRockLandingTrigger final : public ef::Component {
    EF_COMPONENT(FallingRockLandingTrigger)
  public:
    static constexpr const char* kGroundTag = "Ground";

    ef::Ref<FallingRock> falling;  // layout: the rock whose camera shake it runs

    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
