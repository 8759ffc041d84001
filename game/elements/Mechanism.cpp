/*
 * Stateless helpers that work on world positions in the x/y plane and treat a missing object as
 * nothing to do. The per-frame step is the general step with its limit taken from the frame time,
 * so travel speed does not depend on the frame rate.
 */
#include "game/elements/Mechanism.hpp"

#include <fmt/format.h>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void Mechanism::StepTowards(ef::GameObject* o, const ef::GameObject* anchor, float maxDistance) {
    if (!o || !anchor) return;
    ef::Transform& t = o->transform();
    const ef::Vec3 from = t.position();
    const ef::Vec2 to = anchor->transform().position().xy();
    const ef::Vec2 d = to - from.xy();
    const float length = d.Length();
    // Landing exactly on the anchor avoids overshoot: with 0.05 left and a step of 0.1 the object
    // snaps. The zero test also guards the division below.
    if (length <= maxDistance || length <= 0) {
        if (length > 0) t.SetPosition({to.x, to.y, from.z});
        return;
    }
    // With 2 units left and a step of 0.5 the offset is scaled by 0.25.
    const ef::Vec2 p = from.xy() + d * (maxDistance / length);
    t.SetPosition({p.x, p.y, from.z});
}

void Mechanism::StepTowards(ef::GameObject* o, const ef::GameObject* anchor) {
    StepTowards(o, anchor, kMoveSpeed * ef::Time::DeltaTime());
}

float Mechanism::PlaneDistance(const ef::GameObject* a, const ef::GameObject* b) {
    if (!a || !b) return 0;
    return ef::Vec2::Distance(a->transform().position().xy(), b->transform().position().xy());
}

void Mechanism::Detach(ef::GameObject* anchor) {
    if (anchor && anchor->transform().parent()) anchor->transform().SetParent(nullptr, true);
}

ef::Status Mechanism::Require(
    const ef::MapObjectInfo& info,
    std::initializer_list<std::pair<std::string_view, const ef::RefBase*>> refs) {
    // Stops at the first unset reference. The pointers themselves must not be null.
    for (const auto& [name, ref] : refs)
        if (!ref->GetObject())
            return ef::Fail(
                fmt::format("{}: property \"{}\" is required: link it to the object it names",
                            info.where, name));
    return {};
}

}  // namespace ef::game
