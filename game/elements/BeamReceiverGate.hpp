#pragma once
// BeamReceiverGate: a gate opened by a light beam resting on its receiver. The beam writes
// `move`; each frame, while it is set, the gate `Rope` slides to `pos2` and the receiver
// (`spriteView`) shows `lightActive`; otherwise the receiver shows `lighDeactive` and the gate
// slides back to `pos1`, at 1 world unit per second. Without a gate it does nothing. The anchors
// are detached at start. A map that links a gate must link both anchors.
//
// The beams do not write `move` themselves: each one holds the receiver while it rests on it
// and lets go when it ends elsewhere, and `move` is whether any beam holds it. With two beams on
// one receiver, one leaving no longer puts it out while the other still lights it, whatever
// order the beams run in.
#include <string>
#include <vector>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class BeamReceiverGate final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(BeamReceiverGate)
  public:
    ef::Ref<ef::GameObject> Rope, pos1, pos2;
    bool move = false;
    std::string lightActive;   // sprite of the lit receiver
    std::string lighDeactive;  // sprite of the unlit receiver
    ef::Ref<ef::SpriteRenderer> spriteView;

    // A beam rests on the receiver / has ended elsewhere; the key is the beam.
    void Hold(const void* beam);
    void Release(const void* beam);

    void Awake() override;
    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: Rope, pos1, pos2, lightActive, lighDeactive, spriteView.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Show(const std::string& sprite);
    std::vector<const void*> holders_;
};

}  // namespace ef::game
