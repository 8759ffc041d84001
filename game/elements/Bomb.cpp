#include "game/elements/Bomb.hpp"

#include "engine/scene/Fields.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void Bomb::Awake() {
    if (!bodyCollider) bodyCollider = gameObject().GetComponent<ef::Collider2D>();
}

void Bomb::OnTriggerEnter2D(ef::Collider2D& other) {
    if (isExploy || other.gameObject().tag == kMagnetTag) return;
    isExploy = true;
    if (ef::GameObject* blast = bombParticle.Get()) blast->SetActive(true);
    if (ef::GameObject* drawing = img.Get()) drawing->SetActive(false);
    // The collider goes at the next frame, not inside the contact: disabling it now would end
    // the touch before the other side heard it, and a character setting the bomb off would
    // live or die by the order of the handlers.
    colliderOff_ = true;
    OperatedElements::Note(TypeName());
    Invoke([this] { gameObject().SetActive(false); }, kGoneAfter);
}

void Bomb::Update() {
    if (!colliderOff_) return;
    colliderOff_ = false;
    if (ef::Collider2D* c = bodyCollider.Get()) c->SetEnabled(false);
}

void Bomb::VisitFields(ef::FieldVisitor& v) {
    v.Field("bombParticle", bombParticle);
    v.Field("img", img);
    v.Field("bodyCollider", bodyCollider);
}

}  // namespace ef::game
