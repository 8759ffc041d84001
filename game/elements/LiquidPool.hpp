#pragma once
// LiquidPool: a pool of water, fire or poison — its trigger and its drawing. What the liquid
// does is decided by the trigger's tag, which the characters test ("watter" kills the fire
// character and shelters the ice one, "Fire" the other way round, "black" kills both); the
// prefabs Water, Fire and Poison set it, and the physics layer 12 ("Hazard"), which the
// characters' ground probes do not look at.
//
// The pool is `size` (world units, width x depth) centred on its object; a Tiled rectangle
// gives its own size (a point keeps the
// prefab's). At creation the trigger is sized to the pool, the liquid art is laid in
// copies of about `segmentWidth` across it (the art repeats seamlessly across its width; a
// crest above the surface, `crestHeight`, is drawn but does not kill), and a surface line is
// added along the top. Each frame the art's "_MainTex" offset scrolls by `flowSpeed` image
// widths per second and the surface line rolls as a gentle wave, both on scaled time (a paused
// level stands still).
#include <string>
#include <vector>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class LineRenderer;
class SpriteRenderer;
}  // namespace ef

namespace ef::game {

class LiquidPool final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(LiquidPool)
  public:
    static constexpr int kHazardLayer = 12;

    // --- layout ---------------------------------------------------------------------------
    ef::Vec2 size{2, 0.6f};    // world units: width x depth below the surface
    std::string liquidSprite;  // art of the liquid, repeating across its width
    float crestHeight = 0;     // world units of the art above the surface
    float segmentWidth = 2;    // world units per copy of the art (rounded to fill the width)
    float flowSpeed = 0.05f;   // image widths per second (scaled time)
    ef::Color tint = ef::Color::White();
    std::string sortingLayerName = "Ground";
    int sortingOrder = 20;  // above the tiles, below the characters in front (1000)
    ef::Color surfaceColor{1, 1, 1, 0.7f};
    float surfaceWidth = 0.05f;  // world units
    float waveHeight = 0.03f;    // world units
    float waveLength = 1.2f;     // world units
    float waveSpeed = 0.6f;      // world units per second the wave travels

    // The copies of the art and the surface line, made at creation.
    const std::vector<ef::Ref<ef::SpriteRenderer>>& segments() const { return segments_; }
    ef::LineRenderer* surface() const;
    // The texture offset all copies show now (image widths, 0..1).
    float flowOffset() const { return flow_; }

    void Awake() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Build();
    void ShapeSurface();

    bool built_ = false;
    float flow_ = 0;
    float phase_ = 0;  // world units the wave has travelled
    std::vector<ef::Ref<ef::SpriteRenderer>> segments_;
    ef::Ref<ef::LineRenderer> surface_;
};

}  // namespace ef::game
