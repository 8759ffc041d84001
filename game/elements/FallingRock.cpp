/*
 * Takes a hanging rock through shaking, falling and impact. StartFalling launches the routine
 * Fall, which waits out the shake, then arms the deadly trigger and hands the body to physics.
 * After one more pause it sets canSFX, the flag OnCollisionEnter2D tests before it answers a hit
 * on the ground.
 */
#include "game/elements/FallingRock.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void FallingRock::Start() {
    if (ef::Animator* a = animator.Get()) a->Play(kIdleState);
    if (ef::GameObject* deadly = boxTrigger.Get()) deadly->SetActive(false);
}

void FallingRock::StartFalling() {
    // falling_ is set before the routine starts and is not cleared here, so a repeated call starts
    // no second fall, even after landing.
    if (falling_) return;
    falling_ = true;
    OperatedElements::Note(TypeName());
    StartRoutine(Fall());
}

ef::Routine FallingRock::Fall() {
    if (ef::Animator* a = animator.Get()) a->Play(kShakeState);
    co_await ef::WaitSeconds{timeDelayFalling};
    if (ef::Animator* a = animator.Get()) {
        a->Play(kFallState);
        a->SetEnabled(false);
    }
    if (ef::GameObject* deadly = boxTrigger.Get()) deadly->SetActive(true);
    if (ef::Rigidbody2D* body = rb2.Get()) body->SetBodyType(ef::RigidbodyType2D::Dynamic);
    co_await ef::WaitSeconds{kSoundAfter};
    // At the defaults this comes 3 + 0.2 = 3.2 s after StartFalling; contacts that begin earlier
    // stay silent.
    canSFX = true;
}

void FallingRock::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (!canSFX || !collision.gameObject || collision.gameObject->layer != kGroundLayer) return;
    CoreServices::Get().PlaySound(kImpactSound);
    ShakeCam();
}

void FallingRock::ShakeCam() {
    ef::CameraShake2D* shake = shakePro.Get();
    if (!shake) shake = ef::CameraShake2D::Instance();
    if (shake) shake->Shake(kShakePreset);
}

ef::Status FallingRock::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    // The first missing reference ends the build with its status. shakePro is not checked, because
    // ShakeCam falls back to the shared instance.
    for (auto [field, ref] : {std::pair<const char*, const ef::RefBase*>{"rb2", &rb2},
                              {"boxTrigger", &boxTrigger},
                              {"animator", &animator}})
        if (ef::Status s = ElementLevel::Required(info, field, *ref); !s) return s;
    return {};
}

void FallingRock::VisitFields(ef::FieldVisitor& v) {
    v.Field("rb2", rb2);
    v.Field("boxTrigger", boxTrigger);
    v.Field("animator", animator);
    v.Field("timeDelayFalling", timeDelayFalling, {0, 60, "seconds"});
    v.Field("shakePro", shakePro);
}

}  // namespace ef::game
