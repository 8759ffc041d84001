#pragma once
// ExtendingChainScroller: makes an extending chain's links look as if they travel: while the
// level's chains move, its renderer's "_MainTex" offset is (0, time since start × scrollSpeed)
// (image heights; scrollSpeed per second of game time).
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class ExtendingChainScroller final : public ef::Component {
    EF_COMPONENT(ExtendingChainScroller)
  public:
    float scrollSpeed = 1;  // image heights per second
    ef::Ref<ef::SpriteRenderer> rend;

    void Awake() override;
    void Update() override;
    // Layout fields: scrollSpeed, rend.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
