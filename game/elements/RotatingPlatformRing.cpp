/*
 * Turns a wheel and then copies the positions of its points to the platforms. The order matters:
 * points carried by the wheel are read after it has turned, so platforms do not lag a frame
 * behind. Only position is written, never rotation.
 */
#include "game/elements/RotatingPlatformRing.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void RotatingPlatformRing::VisitFields(ef::FieldVisitor& v) {
    v.Field("centerPointObject", centerPointObject);
    v.Field("direction", direction, {-1, 1, ""});
    v.Field("speedRotate", speedRotate, {0, 3600, "deg/s"});
    v.Field("point", point);
    v.Field("ground", ground);
}

void RotatingPlatformRing::Update() {
    if (ef::GameObject* wheel = centerPointObject.Get()) {
        ef::Transform& t = wheel->transform();
        t.SetLocalRotation(t.localRotation() +
                           speedRotate * static_cast<float>(direction) * ef::Time::DeltaTime());
    }
    // The lists are parallel; a ground list shorter than the points used to be read past its end.
    const size_t n = std::min(point.size(), ground.size());
    for (size_t i = 0; i < n; ++i) {
        ef::GameObject* p = point[i].Get();
        ef::GameObject* g = ground[i].Get();
        // An unset entry skips its own pair and leaves the other platforms moving.
        if (!p || !g) continue;
        const ef::Vec3 at = p->transform().position();
        g->transform().SetPosition({at.x, at.y + kPlatformLift, 0});
    }
}

}  // namespace ef::game
