/*
 * Repeats a cycle of holding, throwing and resting. Start puts the first ball in the hand, the
 * animation event releases it through pNemTuyet, and Rest ends the pause and makes the next one.
 * snowObj carries the ball from MakeBall to the throw, and paused_ is true from the throw until
 * Rest resumes.
 */
#include "game/elements/SnowballThrower.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void SnowballThrower::VisitFields(ef::FieldVisitor& v) {
    v.Field("snow", snow);
    v.Field("snowBall1", snowBall1);
    v.Field("anim", anim);
}

void SnowballThrower::Awake() {
    if (!anim) anim = gameObject().GetComponent<ef::Animator>();
}

void SnowballThrower::Start() {
    MakeBall();
}

void SnowballThrower::MakeBall() {
    ef::GameObject* hand = snowBall1.Get();
    if (!hand) return;
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    // The ball is made under the thrower's transform, so it stays with the thrower until pNemTuyet
    // detaches it.
    auto made = ef::InstantiatePrefab(snow, *gameObject().scene(), options, &transform());
    if (!made) {
        ef::log::Warningf("SnowballThrower \"{}\": no ball from \"{}\": {}", gameObject().name,
                          snow, made.error());
        // snowObj stays empty here; the next cue releases nothing but still goes through the
        // pause, after which Rest tries again.
        return;
    }
    ef::Transform& ball = (*made)->transform();
    ball.SetPosition(hand->transform().position());
    ball.SetRotation(hand->transform().rotation());
    snowObj = (*made)->GetComponent<Snowball>();
    if (!snowObj)
        ef::log::Warningf("SnowballThrower \"{}\": \"{}\" has no Snowball", gameObject().name,
                          snow);
}

void SnowballThrower::OnAnimationEvent(std::string_view name) {
    if (name == kThrowEvent) pNemTuyet();
}

void SnowballThrower::pNemTuyet() {
    if (paused_) return;
    if (Snowball* ball = snowObj.Get()) {
        ball->Throw();
        ball->transform().SetParent(nullptr, true);
        // Forgetting the ball keeps a later cue from throwing the same one again, even if the next
        // MakeBall fails.
        snowObj = nullptr;
        OperatedElements::Note(TypeName());
    }
    // Set even when there was no ball to throw, so each accepted cue starts exactly one Rest.
    paused_ = true;
    if (anim) anim->SetEnabled(false);
    StartRoutine(Rest());
}

ef::Routine SnowballThrower::Rest() {
    co_await ef::WaitSeconds{kPauseSeconds};
    paused_ = false;
    if (anim) anim->SetEnabled(true);
    MakeBall();
}

ef::Status SnowballThrower::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    return ElementLevel::Required(info, "snowBall1", snowBall1);
}

}  // namespace ef::game
