#pragma once
// MeltableSnow: a snow block (its object tagged "snow", solid) that a warm beam melts into
// water. At start the water `water` is detached and its sprite (`waterSprite`, the first under
// it) is narrowed to nothing, its authored width kept as `waterSize`. While `tanbang` is set the
// water is shown and widens by kWidenPerSecond; once it has its full width the melting is over:
// the snow's collider goes off and the snow object with it (the water stays, no way back).
// A character landing on the snow counts it as operated for the level checker: before any beam
// melts it, snow is the ground that cannot be jumped from, and a level teaching that is played
// by standing on it. Required from a map: `water`.
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class MeltableSnow final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(MeltableSnow)
  public:
    // World units of width per second: 0.07 a frame at 60 frames per second, scaled by the
    // frame time so the melt takes as long at any frame rate.
    static constexpr float kWidenPerSecond = 0.07f * 60;

    ef::Ref<ef::GameObject> water;  // the water that replaces the snow
    float snowScaleMax = 1;         // kept for the maps that set it; nothing reads it
    bool tanbang = false;           // melting in progress

    void tan(bool b) { tanbang = b; }
    float waterSize() const { return waterSize_; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: water, snowScaleMax.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::SpriteRenderer* waterSprite_ = nullptr;
    float waterSize_ = 0;
};

}  // namespace ef::game
