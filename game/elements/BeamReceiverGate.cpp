/*
 * Slides a gate between two anchors depending on whether any beam holds the receiver. Hold and
 * Release keep a list of beam addresses and derive `move` from it; Update reads that flag each
 * frame to choose both the anchor to step towards and the sprite to show.
 */
#include "game/elements/BeamReceiverGate.hpp"

#include <algorithm>

#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void BeamReceiverGate::VisitFields(ef::FieldVisitor& v) {
    v.Field("Rope", Rope);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("lightActive", lightActive);
    v.Field("lighDeactive", lighDeactive);
    v.Field("spriteView", spriteView);
}

void BeamReceiverGate::Hold(const void* beam) {
    // The address goes in once however often the same beam calls, so the list does not grow while
    // a beam rests here.
    if (std::find(holders_.begin(), holders_.end(), beam) == holders_.end())
        holders_.push_back(beam);
    move = true;
}

void BeamReceiverGate::Release(const void* beam) {
    // With beams A and B holding, Release(A) leaves B and `move` stays true; Release(B) empties
    // the list and `move` turns false. Releasing a beam that holds nothing changes nothing.
    std::erase(holders_, beam);
    move = !holders_.empty();
}

void BeamReceiverGate::Awake() {
    if (!spriteView) spriteView = gameObject().GetComponent<ef::SpriteRenderer>();
}

void BeamReceiverGate::Start() {
    if (!Rope.GetObject()) return;
    Mechanism::Detach(pos1.Get());
    Mechanism::Detach(pos2.Get());
}

void BeamReceiverGate::Update() {
    if (!Rope) return;
    if (move) {
        OperatedElements::Note(TypeName());
        Mechanism::StepTowards(Rope.Get(), pos2.Get());
        Show(lightActive);
    } else {
        Show(lighDeactive);
        Mechanism::StepTowards(Rope.Get(), pos1.Get());
    }
}

void BeamReceiverGate::Show(const std::string& sprite) {
    ef::SpriteRenderer* view = spriteView.Get();
    // Update calls this every frame, so the sprite is loaded only when its name changes; an empty
    // name keeps the current picture.
    if (!view || sprite.empty() || view->spriteName == sprite) return;
    view->spriteName = sprite;
    view->sprite = ef::SpriteLibrary::Load(sprite);
}

ef::Status BeamReceiverGate::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (!Rope.GetObject()) return {};
    return Mechanism::Require(info, {{"pos1", &pos1}, {"pos2", &pos2}});
}

}  // namespace ef::game
