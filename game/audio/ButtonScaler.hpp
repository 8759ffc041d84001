#pragma once
// ButtonScaler: press feedback of a button. Pointer down scales the object to endScale over
// 0.1 s (linear) and, with useAudio, plays "Click"; pointer up scales it back to startScale.
// The z scale of both targets is 0.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::game {

class ButtonScaler : public ef::Component,
                     public ef::ui::IPointerDownHandler,
                     public ef::ui::IPointerUpHandler {
    EF_COMPONENT(ButtonScaler)
  public:
    static constexpr float kScaleSeconds = 0.1f;

    ef::Vec2 startScale{1, 1};
    ef::Vec2 endScale{0.9f, 0.9f};
    bool useAudio = true;

    void OnPointerDown(const ef::ui::PointerEventData& e) override;
    void OnPointerUp(const ef::ui::PointerEventData& e) override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
