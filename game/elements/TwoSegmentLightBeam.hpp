#pragma once
// TwoSegmentLightBeam: a beam on a fixed path of two segments that drives up to three gates.
// The first segment runs from the emitter to what the ray from `pos2` towards `pos1` meets (any
// distance): a receiver there ("pos") sets `move`. On a mirror ("guong") the second segment
// (`lr2`) is shown from just off the mirror towards `pos3`: a receiver there sets `move2`, a
// chain ("xich") sets `move3`. Each frame `Rope` slides to `posR2` while `move` (else `posR1`),
// `Rope2` to `posR3` while `move2` (else `posR4`), `Rope3` to `posR6` while `move3` (else
// `posR5`), at 1 world unit per second. When the first segment stops on a mirror, or the
// second ray meets nothing, the second and third gates close: they follow the second segment,
// which is no longer lit. A first ray that meets nothing leaves everything as it was.
// Required from a map: pos1, pos2, pos3; each linked gate its two anchors.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class TwoSegmentLightBeam final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(TwoSegmentLightBeam)
  public:
    // World units from the mirror's hit point where the second segment starts.
    static constexpr ef::Vec2 kSecondStartOffset{-0.03f, 0.03f};

    ef::Ref<ef::LineRenderer> lr, lr2;
    ef::Ref<ef::GameObject> pos1, pos2, pos3, pos4;
    ef::Ref<ef::GameObject> Rope, Rope2, Rope3;
    ef::Ref<ef::GameObject> posR1, posR2, posR3, posR4, posR5, posR6;
    bool move = false, move2 = false, move3 = false;
    bool ler2 = false;    // the second segment is shown
    ef::Vec2 pos, pos02;  // the two rays' directions this frame

    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: lr, lr2, pos1 … pos4, Rope, Rope2, Rope3, posR1 … posR6.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void MoveGates();
    void Trace();
};

}  // namespace ef::game
