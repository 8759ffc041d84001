#pragma once
// PlatformEffector2D: turns the colliders of its object that have usedByEffector into one-way
// platforms: bodies pass through from below and from the sides, and stand on top.
//
// Each contact is judged once, when it begins, and keeps that judgement until the two separate:
// solid when its normal lies within surfaceArc of the platform's up direction (turned by
// rotationalOffset) and the other body is not moving up relative to the platform; otherwise the
// two pass through each other. Passing contacts still reach the handlers, with
// Collision2D::enabled false.
#include "engine/scene/Component.hpp"

namespace ef {

class PlatformEffector2D : public Component {
    EF_COMPONENT(PlatformEffector2D)
  public:
    bool useOneWay = true;
    float surfaceArc = 180.0f;      // degrees, centred on the up direction
    float rotationalOffset = 0.0f;  // degrees, counter-clockwise from the object's up
    // When set, only colliders on the layers of colliderMask are affected; others always collide.
    bool useColliderMask = false;
    int colliderMask = ~0;

    // Layout fields: the five above, by their names.
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ef
