#pragma once
// MirrorTiltController: a slider the characters push that tilts a mirror. Each frame the tilt
// `x` is the slider's local x offset times `angle` (degrees per world unit), held within
// ±kMaxTilt; the mirror `guong` turns towards `x` degrees about z and the optional second
// mirror `guong2` towards twice that, each easing by the frame time. `guong2` is taken out of
// its parent at start so the slider's own motion does not carry it. The slider is `handle`,
// the prefab's pushable block on its rail (the controller's own object when unset), so its
// offset is counted from the rail's middle. Required from a map: guong.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class MirrorTiltController final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(MirrorTiltController)
  public:
    static constexpr float kMaxTilt = 45;  // degrees either way

    float angle = 45;  // degrees of tilt per world unit of offset
    float x = 0;       // the tilt now, degrees
    ef::Ref<ef::GameObject> guong, guong2;
    ef::Ref<ef::GameObject> handle;

    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: angle, guong, guong2, handle.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
