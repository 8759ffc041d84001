#pragma once
// EnemyStickClashAnimationController: plays an enemy fighter's animations on its skeleton
// ("<nameChar>_<name>", nameChar "creep" or "boss"), dresses it in the stored skin ("C" + the
// creep's skin id, or "boss" + the boss's), fades it at speedFade alpha units per second and
// loops random attack animations while a fight runs.
//
// Setting the animation that is already playing does nothing unless forced (the attack loop
// forces it, so the same attack drawn twice plays twice).
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class EnemyStickClashAnimationController : public ef::Component {
    EF_COMPONENT(EnemyStickClashAnimationController)
  public:
    static constexpr const char* kCreepName = "creep";
    static constexpr const char* kCreepSkinPrefix = "C";

    std::string nameChar;
    ef::Ref<ef::Skeleton2D> playerSkeleton;  // default: the first skeleton on or below
    std::string currentAnimationState;
    float alphaSkeleton = 1;
    bool fadeInAlpha = false;
    bool fadeOutAlpha = false;
    float speedFade = 2;  // alpha units per second

    bool IsCreep() const { return nameChar == kCreepName; }
    void SetAnimation(std::string_view name, bool loop, float timeScale = 1,
                      bool forMagnetActive = false);
    void SetAnimationWithLoop(std::string_view name, bool loop, float timeScale = 1);
    float GetTimeDurationAnimation(std::string_view name) const;
    void SetFade(bool isFadeIn);
    void SetAlpha(float alpha);
    // Sets the alpha once the skeleton exists (at once when it does).
    void WaitSetAlpha(float alpha);
    void SetSkinPlayer();
    void SetRandomAttackAnimation(bool active);
    bool AttackLoopRunning() const { return bool(attackLoop_); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine AttackLoop();
    ef::RoutineHandle attackLoop_;
};

}  // namespace ef::game
