#pragma once
// RotatingPlatformRing: platforms riding a turning wheel. Each frame the wheel
// (`centerPointObject`) turns about its centre by `speedRotate` × `direction` degrees per second
// of game time, and each platform `ground[i]` is placed 0.14 world units above the point
// `point[i]` the wheel carries round, so the platforms go round and stay upright. The lists are
// the prefab's; only their common length counts (a shorter `ground` leaves the last points
// without a platform). Its loop (an AudioSource and SwitchableElementAudio on the hub, the part
// that is seen) follows the effects setting and whether the ring is on screen.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class RotatingPlatformRing final : public ef::Component {
    EF_COMPONENT(RotatingPlatformRing)
  public:
    static constexpr float kPlatformLift = 0.14f;  // world units from a point up to its platform

    ef::Ref<ef::GameObject> centerPointObject;
    int direction = -1;      // 1 counter-clockwise, -1 clockwise
    float speedRotate = 10;  // degrees per second
    std::vector<ef::Ref<ef::GameObject>> point;
    std::vector<ef::Ref<ef::GameObject>> ground;

    void Update() override;
    // Layout fields: centerPointObject, direction, speedRotate, point, ground.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
