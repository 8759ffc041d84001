#pragma once
// FallingSpikes: spikes hanging weightless (a dynamic body at gravity scale 0) until a
// character ("Player" or "PlayerIce") enters one of their triggers (the sensing zone below
// them, or the deadly spike itself): then they fall at gravity scale `gravityValue` and break
// at the first collision with anything, a character included: a "RockFallBreak" effect from
// the level's pool for 5 s where they were, "SpikeBreak", and the spikes are destroyed.
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class FallingSpikes final : public ef::Component {
    EF_COMPONENT(FallingSpikes)
  public:
    static constexpr const char* kBreakSound = "SpikeBreak";
    static constexpr float kEffectSeconds = 5;

    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::Rigidbody2D> body2D;  // default: the body on this object
    float gravityValue = 1;           // gravity scale of the fall

    // --- state ----------------------------------------------------------------------------
    bool falling = false;

    void Awake() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void VisitFields(ef::FieldVisitor& v) override;

    // Breaks the spikes where they are (also for animation events).
    void DesTroyEnemy();

  private:
    bool broken_ = false;
};

}  // namespace ef::game
