#pragma once
// FreezableWater: a pool (its object tagged "watter") that a cold beam freezes into ice. While
// `dongbang` is set it shows the ice `snow`, which grows by its own animation; once the ice's x
// scale reaches `snowScaleMax` the freezing is over and the water object is switched off — the
// ice stays, there is no way back. The ice is detached at start so it outlives the water.
// Required from a map: `snow`.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class FreezableWater final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(FreezableWater)
  public:
    ef::Ref<ef::GameObject> snow;  // the ice that replaces the water
    float snowScaleMax = 1;        // the ice's x scale at which the water is frozen
    bool dongbang = false;         // freezing in progress

    // Starts (true) or stops the freezing; the beams call it with true every frame they rest.
    void Freeze(bool b);

    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: snow, snowScaleMax.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
