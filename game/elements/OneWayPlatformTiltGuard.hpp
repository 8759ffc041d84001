#pragma once
// OneWayPlatformTiltGuard: a one-way platform placed turned (its rotation is not a whole turn)
// would let characters through at a slant; when created, such a platform's box collider stops
// taking part in the one-way effector, so it is solid from every side.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class OneWayPlatformTiltGuard final : public ef::Component {
    EF_COMPONENT(OneWayPlatformTiltGuard)
  public:
    ef::Ref<ef::BoxCollider2D> boxCollider;  // default: the box collider on this object

    void Awake() override;
    // Layout fields: boxCollider.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
