#pragma once
// FireCarryingPlatform: a CarryingPlatform that carries only the fire character ("Player"); the
// ice character and boxes slide on it as on any ground.
#include "game/elements/CarryingPlatform.hpp"

namespace ef::game {

class FireCarryingPlatform final : public CarryingPlatform {
    EF_COMPONENT(FireCarryingPlatform)

  protected:
    bool Carries(const ef::Collision2D& collision) const override;
};

}  // namespace ef::game
