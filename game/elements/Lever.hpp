#pragma once
// Lever: a handle on a hinge that the characters push over. Leaning one way (its turn, taken
// as the z of a unit quaternion, at most 0) it slides the gate `Rope` to `pos1`; leaning the
// other way, to `pos2`; at 1 world unit per second of game time. Without a gate it turns the
// mirror `guong` instead: towards 90° about z leaning the first way, towards 0° the other,
// easing by the frame time. "GatCan" sounds at most once per push: a character's touch arms it
// (then not again for 0.5 s), and it plays when the handle moves faster than 1.2 world units
// per second while the gate is still at least 0.5 from where it is going.
// The handle leans at most `maxLean` degrees either side of upright (its hinge's limits are set
// from it at start, whatever pose the map gave); `leverBase`, the mount, is detached at start so
// it stays upright. Required: body2D (the prefab's handle); Rope with pos1 and pos2, or guong.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::game {

class Lever final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(Lever)
  public:
    static constexpr const char* kSound = "GatCan";
    static constexpr float kSoundSpeed = 1.2f;     // world units per second of the handle
    static constexpr float kSoundDistance = 0.5f;  // world units still to go
    static constexpr float kRearmDelay = 0.5f;     // seconds

    ef::Ref<ef::Rigidbody2D> body2D;
    ef::Ref<ef::GameObject> Rope, pos1, pos2;
    ef::Ref<ef::GameObject> guong;
    bool canSound = false;
    bool canSet = true;
    float maxLean = 35;  // degrees either side of upright
    ef::Ref<ef::GameObject> leverBase;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: body2D, Rope, pos1, pos2, guong, maxLean, leverBase.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void SoundTowards(const ef::GameObject* anchor);
    ef::RoutineHandle rearm_;
};

}  // namespace ef::game
