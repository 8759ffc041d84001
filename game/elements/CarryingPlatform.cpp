#include "game/elements/CarryingPlatform.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

ef::GameObject* Rider(const ef::Collision2D& c) {
    if (c.rigidbody) return &c.rigidbody->gameObject();
    return c.gameObject;
}

}  // namespace

void CarryingPlatform::VisitFields(ef::FieldVisitor& v) {
    v.Field("scale", scale);
}

bool CarryingPlatform::Carries(const ef::Collision2D&) const {
    return true;
}

void CarryingPlatform::OnCollisionEnter2D(const ef::Collision2D& collision) {
    ef::GameObject* rider = Rider(collision);
    if (!rider || !Carries(collision)) return;
    // A character landing here has often parented itself already (it stands on whatever it
    // lands on); it is still carried, so the ride is noted either way.
    OperatedElements::Note(TypeName());
    if (!rider->transform().IsChildOf(transform()))
        rider->transform().SetParent(&transform(), true);
}

void CarryingPlatform::OnCollisionExit2D(const ef::Collision2D& collision) {
    ef::GameObject* rider = Rider(collision);
    if (!rider || !Carries(collision) || rider->transform().parent() != &transform()) return;
    // A rider being deactivated or destroyed is let go with the rest of the scene.
    if (!rider->activeInHierarchy()) return;
    rider->transform().SetParent(nullptr, true);
}

}  // namespace ef::game
