#pragma once
// OnScreenControl: the base of the on-screen controls kit (Joystick, DirectionPad, JumpButton),
// elements of a canvas that feed the virtual axes of ef::Input while a finger holds them.
// Each control follows one pointer at a time: the one that pressed it, wherever that finger
// then slides, until it lifts; other fingers pressing the same control are ignored, so the
// movement control and the jump button can be held together by two fingers.
// Release() lets go from code (the finger must lift and press again to take control back);
// ResetAll() releases every enabled control. Disabling a control releases it; losing the
// window's focus releases them all.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::ui {

class Canvas;

class OnScreenControl : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler {
  public:
    static constexpr int kNoPointer = -1000;

    static void ResetAll();
    // Enabled controls in the order they were enabled.
    static const std::vector<OnScreenControl*>& All() { return all_; }

    bool pressed() const { return pointerId_ != kNoPointer; }
    // The pointer holding the control, or kNoPointer.
    int pointerId() const { return pointerId_; }
    void Release();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) final;
    void OnPointerUp(const PointerEventData& e) final;
    void OnDrag(const PointerEventData& e) final;
    bool UsesDragThreshold() const final { return false; }

  protected:
    // px: screen pixels of the holding pointer.
    virtual void Press(Vec2 px) = 0;
    virtual void Move(Vec2 px) = 0;
    // Puts the control's output and visuals back at rest (the axis source is cleared by the
    // base).
    virtual void Rest() = 0;

    // Sets this control's contribution to an axis; an empty name feeds nothing.
    void Feed(std::string_view axis, float value);
    Canvas* OwnCanvas() const;

  private:
    static inline std::vector<OnScreenControl*> all_;
    int pointerId_ = kNoPointer;
};

}  // namespace ef::ui
