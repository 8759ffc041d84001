#pragma once
// WaypointSaw: a blade running round a loop of waypoints. At start it is put on waypoint
// `indexTransformMove` when that is a valid index (otherwise it keeps its place), heads for the
// next one (wrapping to 0), and after `timeStartDelayMove` seconds starts moving; each frame it
// moves towards its waypoint at `speedMove` and, on arriving, heads for the next with the
// distance left over (so a loop takes the same time at any frame rate). It spins all
// the time, also before it moves: `speedRotate` × `directionRotate` degrees per second. With no
// waypoints it stays where it is (and spins).
//
// In a map the loop is the object's own polyline or polygon (its points become the waypoints,
// children of the saw); a point object uses the prefab's list. The blade carries the deadly
// trigger ("black") and the element sound.
#include <vector>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class WaypointSaw final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(WaypointSaw)
  public:
    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::GameObject> sawTransform;              // the blade
    std::vector<ef::Ref<ef::GameObject>> listPosMove;  // the waypoints, in loop order
    int indexTransformMove = 0;    // the start waypoint; then the one it heads for
    float speedMove = 2;           // world units per second
    float speedRotate = 360;       // degrees per second
    int directionRotate = -1;      // +1 counter-clockwise, -1 clockwise
    float timeStartDelayMove = 0;  // seconds before it starts moving

    // --- state ----------------------------------------------------------------------------
    bool isMove = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Advance();
    std::vector<ef::Vec2> mapPath_;  // the map object's points, relative to it
    MetWatch met_;
};

}  // namespace ef::game
