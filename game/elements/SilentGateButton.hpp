#pragma once
// SilentGateButton: the shared-flag pressure button (SharedGateButton) without a sound, for
// quiet rooms; its flags are not GateButton's.
#include "game/elements/SharedGateButton.hpp"

namespace ef::game {

class SilentGateButton final : public SharedGateButton</*kPressSound=*/false> {
    EF_COMPONENT(SilentGateButton)
};

}  // namespace ef::game
