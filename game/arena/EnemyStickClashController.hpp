#pragma once
// EnemyStickClashController: base of the creep and the boss fighters. Presentation only, and
// only while the rules say it is the enemy of the current mode (`isActive`): an inactive enemy
// ignores every event and fight request. A flat shadow follows it along the ground.
#include <any>
#include <functional>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::game {

class EnemyStickClashAnimationController;

enum class EnemyStickClashName : int32_t { Creep = 0, Boss = 1 };

struct EnemyStickClashStats {
    int level = 1;
    int strength = 0;
    EnemyStickClashName enemyName = EnemyStickClashName::Creep;
};

class EnemyStickClashController : public ef::Component {
  public:
    static constexpr float kStepInSeconds = 0.5f;
    static constexpr float kStepInDistance = 1;  // world units it steps towards the characters

    EnemyStickClashStats enemyStat;
    ef::Ref<EnemyStickClashAnimationController> enemyAnimationController;
    bool isActive = false;
    float posMoveXAttack = 0;  // world x it moves or jumps to
    ef::Vec2 startPos;
    ef::Ref<ef::GameObject> shadowFakeObj;
    ef::Vec2 startShadowPos;

    void Init();
    void SetActive(bool active) { isActive = active; }
    virtual void Fight() {}
    virtual void DelayFightNextStep() {}
    virtual void EnemyAttackAnim() {}
    virtual void RandomSkinID() {}
    void Win();
    void Lose();
    void SetNextStep();
    void ResetOriginal();
    void SetAlphaValue(float alpha);
    void ActiveShadow(bool show);
    void SetPosShadowFake();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    // Back to the start, then kStepInDistance towards the characters with an overshoot; `then`
    // runs on arrival.
    void StepIn(std::function<void()> then);
    // Stops the movement and starts the attack loop (on arriving at the characters).
    void Arrive();

  private:
    void OnWinStep(const std::any&);
    void OnLose(const std::any&);
    void OnNextStep(const std::any&);
    void OnReset(const std::any&);
};

}  // namespace ef::game
