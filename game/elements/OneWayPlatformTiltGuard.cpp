#include "game/elements/OneWayPlatformTiltGuard.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

void OneWayPlatformTiltGuard::VisitFields(ef::FieldVisitor& v) {
    v.Field("boxCollider", boxCollider);
}

void OneWayPlatformTiltGuard::Awake() {
    if (!boxCollider) boxCollider = gameObject().GetComponent<ef::BoxCollider2D>();
    // The z of the rotation as a unit quaternion: sin(angle / 2), 0 only for whole turns.
    const float z = std::sin(transform().rotation() * ef::kDeg2Rad * 0.5f);
    if (z != 0 && boxCollider) boxCollider->SetUsedByEffector(false);
}

}  // namespace ef::game
