#pragma once
// AreaEffector2D: pushes the bodies inside the trigger colliders of its object (those with
// usedByEffector) with a force every physics step, and slows them with drag. A body counts once
// per step however many of its colliders are inside.
#include "engine/scene/Component.hpp"

namespace ef {

class AreaEffector2D : public Component {
    EF_COMPONENT(AreaEffector2D)
  public:
    float forceAngle = 0.0f;      // degrees, counter-clockwise from +x
    float forceMagnitude = 0.0f;  // newtons
    // World angle when set; otherwise relative to the object's rotation.
    bool useGlobalAngle = false;
    float drag = 0.0f;         // 1/s, on the linear velocity of bodies inside
    float angularDrag = 0.0f;  // 1/s, on their spin
    bool useColliderMask = false;
    int colliderMask = ~0;

    // Layout fields: the seven above, by their names.
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ef
