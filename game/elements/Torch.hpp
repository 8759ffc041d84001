#pragma once
// Torch: a flame that kills while it burns (its collider carries "black"). With `isAuto` it
// toggles every `time` seconds, the first toggle after `time`: it starts out, comes on at
// `time`, goes out at 2 × `time`, and so on. Without `isAuto` it burns from the start.
//
// The toggle sets the flame (`fireParticle`) and the collider to `status` and then inverts it,
// so an automatic torch starts dark and with `status` true: authored with `status` false it
// would first "switch off" a flame that was never lit, leaving the opening a dead period.
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class Torch final : public ef::Component {
    EF_COMPONENT(Torch)
  public:
    // --- layout ---------------------------------------------------------------------------
    bool isAuto = false;
    float time = 2;                        // seconds between toggles
    ef::Ref<ef::GameObject> fireParticle;  // the flame
    ef::Ref<ef::Collider2D> bodyCollider;  // default: the collider on this object

    // --- state ----------------------------------------------------------------------------
    bool status = true;  // what the next toggle sets

    bool burning() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Apply(bool on);
    void Toggle();
    ef::Routine Cycle();
    MetWatch met_;
};

}  // namespace ef::game
