/*
 * Equips its object with a dynamic body, a box collider and, when an art name is set, a stretched
 * sprite. Setup has two entrances: OnBuiltFromMap for map objects, which comes first and brings
 * the size, and Awake for boxes made in code. The setUp_ flag keeps Awake from repeating what the
 * map call did.
 */
#include "engine/content/DynamicBox.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

void DynamicBox::Awake() {
    if (!setUp_) SetUp();
}

Status DynamicBox::OnBuiltFromMap(const MapObjectInfo& info) {
    if (info.kind != TiledObjectKind::Rectangle && info.kind != TiledObjectKind::Tile)
        return Fail(info.where + ": a DynamicBox must be a rectangle or a tile object");
    if (info.size.x <= 0 || info.size.y <= 0)
        return Fail(info.where + ": a DynamicBox needs a width and a height");
    // Replaces a size given as a map property, because properties are applied before this call.
    size = info.size;
    SetUp();
    return {};
}

void DynamicBox::SetUp() {
    setUp_ = true;
    GameObject& go = gameObject();
    go.tag = kBoxTag;
    go.layer = kBoxLayer;
    // An existing body or collider is reused, but its settings are overwritten by this component's
    // fields.
    auto* body = go.GetComponent<Rigidbody2D>();
    if (!body) body = go.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetMass(mass);
    body->SetGravityScale(gravityScale);
    auto* box = go.GetComponent<BoxCollider2D>();
    if (!box) box = go.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetMaterial({friction, bounciness});
    // An existing SpriteRenderer wins over `sprite`. With `sprite` empty nothing is added, which
    // leaves a tile object's picture to the level builder.
    if (!sprite.empty() && !go.GetComponent<SpriteRenderer>()) {
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->spriteName = sprite;
        sr->drawMode = SpriteDrawMode::Sliced;
        sr->size = size;
    }
}

void DynamicBox::VisitFields(FieldVisitor& v) {
    v.Field("size", size, {0, 1000, "m"});
    v.Field("mass", mass, {0.001, 1000, "kg"});
    v.Field("friction", friction, {0, 10});
    v.Field("bounciness", bounciness, {0, 1});
    v.Field("gravityScale", gravityScale, {-10, 10});
    v.Field("sprite", sprite);
}

}  // namespace ef
