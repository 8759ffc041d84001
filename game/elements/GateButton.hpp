#pragma once
// GateButton: the shared-flag pressure button (SharedGateButton) with the press sound
// "pushbutton".
#include "game/elements/SharedGateButton.hpp"

namespace ef::game {

class GateButton final : public SharedGateButton</*kPressSound=*/true> {
    EF_COMPONENT(GateButton)
};

}  // namespace ef::game
