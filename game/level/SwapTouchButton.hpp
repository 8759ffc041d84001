#pragma once
// SwapTouchButton: the pressed state of the swap button, read by the tutorial of the first level.
// A finger on the button presses it (playing "PlayerSwap") and lifting releases it; the
// keyboard's T key does the same each frame and, on desktop, also clicks the button, so the
// characters can be swapped from the keyboard. CurrentState is worked out in each Update from
// this frame's and the last frame's pressed state; the last frame's state is taken after all
// updates (LateUpdate). Pausing the application lets go of the button.
#include <cstdint>

#include "engine/input/Key.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::game {

enum class ButtonState : int32_t { None = 0, PressedDown = 1, Released = 2, Held = 3 };

class SwapTouchButton final : public ef::Component,
                              public ef::ui::IPointerDownHandler,
                              public ef::ui::IPointerUpHandler {
    EF_COMPONENT(SwapTouchButton)
  public:
    // The keyboard's swap key.
    static constexpr ef::Key kSwapKey = ef::Key::T;
    // The last swap button created.
    static inline SwapTouchButton* TB = nullptr;

    bool pressedDown = false;
    bool pressedLastFrame = false;
    ButtonState CurrentState = ButtonState::None;

    void PressDown();
    void Release();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(const ef::ui::PointerEventData& e) override;
    void OnPointerUp(const ef::ui::PointerEventData& e) override;
};

}  // namespace ef::game
