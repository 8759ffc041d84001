/*
 * Moves a thrown ball along x each frame and destroys it on a trigger contact or once it is
 * outside the map. Being held or in flight is one switch: SetFlying turns this component and its
 * collider on or off together, and thrown_ records that Throw has been called.
 */
#include "game/elements/Snowball.hpp"

#include "engine/content/LevelMap.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kGroundTag = "Ground";

}  // namespace

ef::Ref<Snowball> Snowball::SB;

void Snowball::VisitFields(ef::FieldVisitor& v) {
    v.Field("index", index, {-100, 100, "m/s"});
}

void Snowball::Awake() {
    SB = this;
}

void Snowball::Start() {
    // Throw may come before Start; thrown_ then keeps Start from stopping a ball already in
    // flight.
    if (!thrown_) SetFlying(false);
}

void Snowball::Throw() {
    thrown_ = true;
    SetFlying(true);
}

void Snowball::SetFlying(bool flying) {
    SetEnabled(flying);
    if (auto* collider = gameObject().GetComponent<ef::CircleCollider2D>())
        collider->SetEnabled(flying);
}

void Snowball::Update() {
    ef::Transform& t = transform();
    ef::Vec3 p = t.position();
    p.x += index * ef::Time::DeltaTime();
    t.SetPosition(p);
    const ef::LevelMap* map = gameObject().scene()->FindObjectOfType<ef::LevelMap>();
    // Without a map there are no bounds to test, so only a contact ends the flight.
    if (!map) return;
    const ef::Rect b = map->bounds();
    // With a map from x = 0 to 20, the ball goes once x is below -2 or above 22.
    if (p.x < b.x - kOutsideMargin || p.x > b.x + b.width + kOutsideMargin ||
        p.y < b.y - kOutsideMargin || p.y > b.y + b.height + kOutsideMargin)
        ef::GameObject::Destroy(&gameObject());
}

void Snowball::OnTriggerEnter2D(ef::Collider2D& other) {
    if (other.gameObject().tag == kGroundTag) return;
    ef::GameObject::Destroy(&gameObject());
}

}  // namespace ef::game
