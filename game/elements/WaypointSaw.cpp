/*
 * Spins a blade and carries it round a closed loop of waypoints. OnBuiltFromMap must store the
 * map's line before Awake, which turns it into waypoint objects; Start then places the blade and
 * Update walks it from one to the next. indexTransformMove is the starting waypoint until Start
 * and the current target from then on.
 */
#include "game/elements/WaypointSaw.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

ef::Status WaypointSaw::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (ef::Status s = ElementLevel::Required(info, "sawTransform", sawTransform); !s) return s;
    // Other shapes leave mapPath_ empty, and Awake then keeps the waypoints from the layout.
    if (info.kind == ef::TiledObjectKind::Polyline || info.kind == ef::TiledObjectKind::Polygon)
        mapPath_ = info.points;
    return {};
}

void WaypointSaw::Awake() {
    if (mapPath_.empty() || !gameObject().scene()) return;
    // The map's line replaces the layout's waypoints rather than adding to them.
    listPosMove.clear();
    for (size_t i = 0; i < mapPath_.size(); ++i) {
        ef::GameObject* w = gameObject().scene()->CreateGameObject("Waypoint " + std::to_string(i),
                                                                   &gameObject().transform());
        // The points are local to this object, so its own position, rotation and scale apply to
        // the path.
        w->transform().SetLocalPosition({mapPath_[i], 0});
        listPosMove.emplace_back(w);
    }
}

void WaypointSaw::Start() {
    ef::GameObject* blade = sawTransform.Get();
    const int count = static_cast<int>(listPosMove.size());
    // A starting index outside the list leaves the blade where it is, and Advance below then wraps
    // the index to 0.
    if (blade && indexTransformMove >= 0 && indexTransformMove < count)
        if (const ef::GameObject* w = listPosMove[static_cast<size_t>(indexTransformMove)].Get())
            blade->transform().SetPosition(w->transform().position());
    // The blade already stands on its starting waypoint, so the target must be the one after. With
    // four waypoints, 0 becomes 1 and 3 becomes 0.
    Advance();
    if (timeStartDelayMove <= 0)
        isMove = true;  // from its first frame, not one frame late
    else
        Invoke([this] { isMove = true; }, timeStartDelayMove);
}

void WaypointSaw::Advance() {
    ++indexTransformMove;
    // An empty list also gives 0, which is no valid index there; Update therefore checks for an
    // empty list before indexing.
    if (indexTransformMove < 0 || indexTransformMove >= static_cast<int>(listPosMove.size()))
        indexTransformMove = 0;
}

void WaypointSaw::Update() {
    ef::GameObject* blade = sawTransform.Get();
    if (!blade) return;
    met_.Check(TypeName(), blade->transform().position());
    const float dt = ef::Time::DeltaTime();
    ef::Transform& t = blade->transform();
    // Done before the isMove test, so the blade spins during the start delay too. At 360 degrees
    // per second, direction -1 and 0.5 s, it turns by -180 degrees.
    t.SetLocalRotation(t.localRotation() + speedRotate * static_cast<float>(directionRotate) * dt);
    if (!isMove || listPosMove.empty()) return;
    // The distance left over on arriving carries on towards the next waypoint, so the loop
    // takes the same time at any frame rate.
    float step = speedMove * dt;
    // Waypoints in one place have length 0 and use up no step, so the hop limit is what ends the
    // loop. Four waypoints allow at most five hops a frame.
    for (size_t hops = 0; hops <= listPosMove.size() && step > 0; ++hops) {
        const ef::GameObject* target = listPosMove[static_cast<size_t>(indexTransformMove)].Get();
        // The index does not advance past a lost waypoint, so the blade stops moving but goes on
        // spinning.
        if (!target) return;
        const ef::Vec3 goal = target->transform().position();
        const ef::Vec3 at = t.position();
        const ef::Vec2 d{goal.x - at.x, goal.y - at.y};
        const float length = d.Length();
        // As step is above 0, length is too, and the division below cannot be by zero. With a step
        // of 0.5 and 0.2 to go, the blade lands on the goal and carries 0.3 into the next hop.
        if (length > step) {
            // On the way the blade keeps its own z; on arrival it takes the waypoint's.
            t.SetPosition({at.x + d.x / length * step, at.y + d.y / length * step, at.z});
            return;
        }
        t.SetPosition(goal);
        step -= length;
        Advance();
    }
}

void WaypointSaw::VisitFields(ef::FieldVisitor& v) {
    v.Field("sawTransform", sawTransform);
    v.Field("listPosMove", listPosMove);
    v.Field("indexTransformMove", indexTransformMove, {0, 1000, ""});
    v.Field("speedMove", speedMove, {0, 50, "world units per second"});
    v.Field("speedRotate", speedRotate, {0, 3600, "degrees per second"});
    v.Field("directionRotate", directionRotate, {-1, 1, ""});
    v.Field("timeStartDelayMove", timeStartDelayMove, {0, 60, "seconds"});
}

}  // namespace ef::game
