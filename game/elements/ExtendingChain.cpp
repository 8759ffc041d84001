/*
 * Changes a chain's length frame by frame while the shared flag is set, then fits sprite, capsule
 * and head to the new length. Start runs the same fitting on the authored sizes, so the parts line
 * up before anything moves.
 */
#include "game/elements/ExtendingChain.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

bool ExtendingChain::len = false;

void ExtendingChain::VisitFields(ef::FieldVisitor& v) {
    v.Field("sr", sr);
    v.Field("col", col);
    v.Field("dauxich", dauxich);
    v.Field("xichlen", xichlen);
}

void ExtendingChain::Awake() {
    if (!sr) sr = gameObject().GetComponent<ef::SpriteRenderer>();
    if (!col) col = gameObject().GetComponent<ef::CapsuleCollider2D>();
}

void ExtendingChain::Start() {
    len = false;
    if (sr && col) SetLengths(sr->size.y, col->size().y);
}

float ExtendingChain::length() const {
    return sr ? sr->size.y : 0.0f;
}

void ExtendingChain::Update() {
    if (!len || !sr || !col) return;
    OperatedElements::Note(TypeName());
    // Converts frame time to authored frames: at 1/30 s this is 2, so the sprite changes by 0.02
    // and the capsule by 0.04.
    const float frames = ef::Time::DeltaTime() * kFramesPerSecond;
    const float sign = xichlen ? -1.0f : 1.0f;
    float sprite = sr->size.y + sign * kSpriteStep * frames;
    float collider = col->size().y + sign * kColliderStep * frames;
    // Only the limit in the direction of travel is tested, so a chain resting at one end can still
    // leave it.
    if (!xichlen && sprite >= kLongest) {
        sprite = kLongest;
        collider = kLongestCollider;
        len = false;
    } else if (xichlen && sprite <= kShortest) {
        sprite = kShortest;
        collider = kShortestCollider;
        len = false;
    }
    SetLengths(sprite, collider);
}

void ExtendingChain::SetLengths(float sprite, float collider) {
    // Both hang down from the object: the capsule by its offset, the sprite (on a child) by
    // its child's place.
    sr->size = {sr->size.x, sprite};
    // A renderer on the chain's own object is not moved, since that would shift the whole chain.
    if (&sr->gameObject() != &gameObject())
        sr->transform().SetLocalPosition({0, -sprite * 0.5f, sr->transform().localPosition().z});
    col->SetSize({col->size().x, collider});
    col->SetOffset({col->offset().x, -collider * 0.5f});
    if (ef::GameObject* head = dauxich.Get()) head->transform().SetLocalPosition({0, -sprite, 0});
}

}  // namespace ef::game
