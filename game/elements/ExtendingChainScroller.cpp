/*
 * Slides the sprite's main texture vertically while the shared chain flag is set; once it clears,
 * the last offset stays.
 */
#include "game/elements/ExtendingChainScroller.hpp"

#include "engine/render/Material.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ExtendingChain.hpp"

namespace ef::game {

void ExtendingChainScroller::VisitFields(ef::FieldVisitor& v) {
    v.Field("scrollSpeed", scrollSpeed, {-100, 100, "image heights/s"});
    v.Field("rend", rend);
}

void ExtendingChainScroller::Awake() {
    if (!rend) rend = gameObject().GetComponent<ef::SpriteRenderer>();
}

void ExtendingChainScroller::Update() {
    if (!ExtendingChain::len || !rend) return;
    // Computed from the clock, not summed per frame: at speed 2, three seconds after start, the
    // offset is 6.
    const float y = static_cast<float>(ef::Time::SinceStart()) * scrollSpeed;
    rend->material().SetTextureOffset(ef::Material::kMainTex, {0, y});
}

}  // namespace ef::game
