/*
 * Opens each frame by applying the queued input, then turns a change of window focus into a pause
 * of the runtime and a notice to its components.
 */
#include "engine/input/InputSystem.hpp"

#include "engine/input/Input.hpp"

namespace ef {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    // Reset comes first because it restores the default axes and would wipe out bindings that were
    // already loaded.
    Input::Reset();
    Input::LoadSettings();
    runtime_.AddSystem(this, kOrder);
}

InputSystem::~InputSystem() {
    runtime_.RemoveSystem(this);
    if (pausedByFocusLoss_) runtime_.SetPaused(false);
}

void InputSystem::BeginFrame() {
    Input::BeginFrame();
    if (Input::FocusLostThisFrame()) {
        if (Input::PauseOnFocusLoss() && !runtime_.paused()) {
            runtime_.SetPaused(true);
            // Set only when the pause was made here, so a pause that was already in place is not
            // lifted when the focus returns.
            pausedByFocusLoss_ = true;
        }
        runtime_.NotifyApplicationFocus(false);
    }
    if (Input::FocusGainedThisFrame()) runtime_.NotifyApplicationFocus(true);
    // Turning the setting off while paused also lifts the pause.
    if (pausedByFocusLoss_ && (Input::HasFocus() || !Input::PauseOnFocusLoss())) {
        runtime_.SetPaused(false);
        pausedByFocusLoss_ = false;
    }
}

}  // namespace ef
