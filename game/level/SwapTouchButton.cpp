/*
 * Folds touch, key and pause events into one pressed flag, then compares it with the previous
 * frame's flag to tell a fresh press or release from a steady state.
 */
#include "game/level/SwapTouchButton.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void SwapTouchButton::Awake() {
    TB = this;
}

void SwapTouchButton::OnDestroy() {
    // An older button destroyed late must not clear the pointer to a newer one.
    if (TB == this) TB = nullptr;
}

void SwapTouchButton::PressDown() {
    CoreServices::Get().PlaySound("PlayerSwap");
    pressedDown = true;
}

void SwapTouchButton::Release() {
    pressedDown = false;
}

void SwapTouchButton::OnApplicationPause(bool paused) {
    // Without this, a release missed during the pause would leave the button held.
    if (paused) pressedDown = false;
}

void SwapTouchButton::OnPointerDown(const ef::ui::PointerEventData&) {
    PressDown();
}

void SwapTouchButton::OnPointerUp(const ef::ui::PointerEventData&) {
    Release();
}

void SwapTouchButton::Update() {
    if (ef::Input::GetKeyDown(kSwapKey)) {
        PressDown();
        // The finger's click swaps through the button's own listeners; the key does the same.
        if (auto* button = gameObject().GetComponent<ef::ui::Button>();
            button && button->IsInteractable())
            button->onClick.Invoke();
    }
    if (ef::Input::GetKeyUp(kSwapKey)) Release();

    // PressedDown and Released each last one frame; a press and release that both fall between two
    // updates leave None.
    if (pressedDown && !pressedLastFrame)
        CurrentState = ButtonState::PressedDown;
    else if (pressedDown)
        CurrentState = ButtonState::Held;
    else if (pressedLastFrame)
        CurrentState = ButtonState::Released;
    else
        CurrentState = ButtonState::None;
}

void SwapTouchButton::LateUpdate() {
    // Copied any earlier, the flags would already match in Update and no press would show.
    pressedLastFrame = pressedDown;
}

}  // namespace ef::game
