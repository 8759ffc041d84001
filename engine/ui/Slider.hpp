#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along the element
// (its own rectangle is the track). The fill rectangle's anchors follow the value (it grows
// from the start side) and the handle's anchors sit at it. onValueChanged runs with the new
// value whenever it changes (not for SetValueWithoutNotify).
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::ui {

class Slider final : public Selectable, public IDragHandler {
    EF_COMPONENT(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }

  private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 px);
    void UpdateVisuals();

    float value_ = 0;
    int dragPointer_ = -1000;  // the pointer that pressed it; other pointers are ignored
};

}  // namespace ef::ui
