#pragma once
// FallingEnemyTrigger: a zone that drops an enemy when a character ("Player" or "PlayerIce")
// enters it: from then on `enemyFall1` moves straight down at 2 units per second, and once it
// is below the bottom of the level's map (LevelMap) it is destroyed rather than falling for
// ever. The trigger made last is `TEF()`.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class FallingEnemyTrigger final : public ef::Component {
    EF_COMPONENT(FallingEnemyTrigger)
  public:
    static constexpr float kFallSpeed = 2;  // world units per second
    // Without a level map, how far below the zone the enemy goes before it is removed.
    static constexpr float kDepthWithoutMap = 50;

    ef::Ref<ef::GameObject> enemyFall1;  // layout: the enemy it drops
    bool fall = false;

    // The last one made (nullptr once it is gone).
    static FallingEnemyTrigger* TEF() { return last_.Get(); }
    static void ResetStatics() { last_ = nullptr; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    float Bottom() const;
    static ef::Ref<FallingEnemyTrigger> last_;
};

}  // namespace ef::game
