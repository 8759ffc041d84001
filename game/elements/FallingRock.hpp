#pragma once
// FallingRock: a rock hanging until a character passes under it (its FallingRockTrigger calls
// StartFalling): it shakes ("FallingRock_Vibra") for `timeDelayFalling` seconds, then falls
// ("FallingRock_Falling", the animator off, the deadly `boxTrigger` on, the body dynamic under
// gravity). From 0.2 s into the fall every collision that begins with an object on the Ground
// layer (10) plays "RockFail" and a "SmallExplosion" camera shake, again at every new impact
// after it has landed. Its FallingRockLandingTrigger shakes the camera once when it reaches
// ground tagged "Ground".
//
// idle ("FallingRock_Idle", deadly trigger off) → shaking → falling → landed. Built from a map,
// `rb2`, `boxTrigger` and `animator` must be set (the prefab's own).
#include "engine/anim/Animator.hpp"
#include "engine/camera2d/CameraShake2D.hpp"
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class FallingRock final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(FallingRock)
  public:
    static constexpr const char* kIdleState = "FallingRock_Idle";
    static constexpr const char* kShakeState = "FallingRock_Vibra";
    static constexpr const char* kFallState = "FallingRock_Falling";
    static constexpr const char* kImpactSound = "RockFail";
    static constexpr const char* kShakePreset = "SmallExplosion";
    static constexpr int kGroundLayer = 10;
    static constexpr float kSoundAfter = 0.2f;  // seconds into the fall before impacts sound

    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::Rigidbody2D> rb2;        // the rock's body, kinematic until it falls
    ef::Ref<ef::GameObject> boxTrigger;  // the deadly trigger ("black"), off until it falls
    ef::Ref<ef::Animator> animator;
    float timeDelayFalling = 3;           // seconds of shaking before the fall
    ef::Ref<ef::CameraShake2D> shakePro;  // default: the level camera's shake

    // --- state ----------------------------------------------------------------------------
    bool canSFX = false;  // impacts sound (from kSoundAfter into the fall)

    void Start() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

    // The shaking and the fall; a second call while it runs changes nothing.
    void StartFalling();
    // A "SmallExplosion" shake of the level camera.
    void ShakeCam();
    bool started() const { return falling_; }

  private:
    ef::Routine Fall();
    bool falling_ = false;
};

}  // namespace ef::game
