#pragma once
// CanvasIpad: carries the canvas scaler of tablet layouts; no behaviour.
#include "engine/scene/Component.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Object.hpp"

namespace ef::game {

class CanvasIpad : public ef::Component {
    EF_COMPONENT(CanvasIpad)
  public:
    ef::Ref<ef::Component> canvasScaler;

    void VisitFields(ef::FieldVisitor& v) override { v.Field("canvasScaler", canvasScaler); }
};

}  // namespace ef::game
