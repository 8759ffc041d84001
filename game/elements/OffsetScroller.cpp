/*
 * Slides a texture by writing a new offset to the renderer's material each frame, computed from
 * total time rather than added up, and restores the stored offset on disable.
 */
#include "game/elements/OffsetScroller.hpp"

#include <cmath>

#include "engine/render/Material.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void OffsetScroller::VisitFields(ef::FieldVisitor& v) {
    v.Field("scrollSpeed", scrollSpeed, {-100, 100, "image widths/s"});
    v.Field("_renderer", _renderer);
}

void OffsetScroller::Awake() {
    if (!_renderer) _renderer = gameObject().GetComponent<ef::SpriteRenderer>();
}

void OffsetScroller::Start() {
    if (!_renderer) return;
    savedOffset = _renderer->material().GetTextureOffset(ef::Material::kMainTex);
    // Until this is set, disabling must not write back an offset that was never read.
    saved_ = true;
}

void OffsetScroller::Update() {
    if (!_renderer || !saved_) return;
    const double x = static_cast<double>(scrollSpeed) * ef::Time::SinceStart();
    // Keeps the offset from 0 up to 1: 2.5 becomes 0.5, and with a negative speed -0.3 becomes
    // 0.7.
    const float fraction = static_cast<float>(x - std::floor(x));
    _renderer->material().SetTextureOffset(ef::Material::kMainTex, {fraction, savedOffset.y});
}

void OffsetScroller::OnDisable() {
    if (_renderer && saved_)
        _renderer->material().SetTextureOffset(ef::Material::kMainTex, savedOffset);
}

}  // namespace ef::game
