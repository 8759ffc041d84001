#pragma once
// OffsetScroller: scrolls a shared material's texture sideways (a background, a conveyor): each
// frame its renderer's "_MainTex" offset is (fraction of time since start × scrollSpeed, the
// saved y). The offset the material had when the scroller started is saved and put back when
// the scroller is disabled, so a shared material leaves the level as it came. Its sound lives
// in SwitchableElementAudio on the same object, which follows the effects setting (SetSound,
// listened to while enabled, so a scroller enabled again still hears it) and visibility.
#include "engine/core/Math.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class OffsetScroller final : public ef::Component {
    EF_COMPONENT(OffsetScroller)
  public:
    float scrollSpeed = 0.1f;  // image widths per second
    ef::Vec2 savedOffset;
    ef::Ref<ef::SpriteRenderer> _renderer;  // default: the renderer on this object

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Layout fields: scrollSpeed, _renderer.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool saved_ = false;
};

}  // namespace ef::game
