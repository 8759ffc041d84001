#pragma once
// SingleSegmentLightBeam: one straight beam drawn from the emitter to the first thing the ray
// from `pos2` towards `pos1` meets (any distance, every layer). A cold beam freezes the water it
// falls on, a warm one (`tiado`) melts snow (BeamEffects); a ray that meets nothing leaves the
// line as it was. Required from a map: pos1, pos2.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class SingleSegmentLightBeam final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(SingleSegmentLightBeam)
  public:
    ef::Ref<ef::LineRenderer> lr;
    ef::Ref<ef::GameObject> pos1, pos2;
    ef::Vec2 pos;        // the ray's direction this frame
    bool tiado = false;  // warm beam
    ef::Color coldColor{0.45f, 0.85f, 1.0f, 1.0f};
    ef::Color warmColor{1.0f, 0.6f, 0.2f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: lr, pos1, pos2, tiado, coldColor, warmColor.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
