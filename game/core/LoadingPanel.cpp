#include "game/core/LoadingPanel.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void LoadingPanel::OnEnable() {
    // Deactivation stops the pending call, so each showing gets its own 20 s.
    Invoke([this] { gameObject().SetActive(false); }, kAutoHideSeconds);
}

}  // namespace ef::game
