#pragma once
// RopeElevator: one of two platforms hung from a pulley (its sibling is the other). Whatever
// lands on it with a body adds its mass to `sumWeight` and rides it as a child until it leaves
// (also when it is disabled or destroyed, which ends its contacts). Each frame the heavier
// platform goes down by `speed` and its sibling up by as much, unless something blocks either
// way: equal weights, or a barrier, move nothing. `speed` is world units per frame at 60 frames
// per second, scaled by the frame time so the pair moves alike at any frame rate.
//
// Barriers: 100 rays of length `skinWidth` across the collider's width (2 × skinWidth in from
// each side), from just under its bottom downwards or just over its top upwards, against
// `collisionMask`; going up, the fire character ("Player") and stones ("Stone") do not block —
// the rope pulls the platform up under them.
// The platform's links (`chains`) show only while below the wheel (`fixedWheel`), whose
// FixedWheelController hears every move. Required map references: fixedWheel,
// siblingRopeElevator.
#include <vector>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class FixedWheelController;

class RopeElevator final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(RopeElevator)
  public:
    // The frame rate at which per-frame speeds are authored.
    static constexpr float kFramesPerSecond = 60;
    static constexpr int kProbeRays = 100;

    ef::Ref<ef::GameObject> fixedWheel;
    ef::Ref<FixedWheelController> fixedWheelController;  // taken from fixedWheel at start
    ef::Ref<RopeElevator> siblingRopeElevator;
    float speed = 0.02f;       // world units per frame at 60 frames per second
    float skinWidth = 0.04f;   // world units
    int collisionMask = 1792;  // layers 8 Player, 9 Box, 10 Ground
    ef::Ref<ef::BoxCollider2D> collider;
    ef::Ref<ef::Rigidbody2D> rigi;
    std::vector<ef::Ref<ef::GameObject>> chains;
    float sumWeight = 0;  // kg
    ef::Ref<ef::GameObject> parentTrans;

    float SumWeight() const { return sumWeight; }
    bool CanMoveDown() const;
    bool CanMoveUp() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: fixedWheel, siblingRopeElevator, speed, skinWidth, collisionMask, collider,
    // rigi, chains, parentTrans.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool Blocked(ef::Vec2 direction, float y) const;
    // Moves the platform (through its parent) by dy and tells its wheel.
    void Move(float dy);
    void ShowChains();
};

}  // namespace ef::game
