/*
 * Builds a rectangular liquid trigger with its drawing, then animates the drawing each frame.
 * Build runs once from Awake and reads size, so the map's rectangle must be stored before that;
 * later changes do not resize the trigger or the art. Both drawings are children in the pool's
 * local space, centred on the object. Update advances two separate states, the art's scroll and
 * the wave's travel, and neither touches the trigger.
 */
#include "game/elements/LiquidPool.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {

constexpr float kSurfacePointSpacing = 0.1f;  // world units between points of the surface line
// Caps the child objects of a wide pool; the copies then stretch. At 200 units with a segmentWidth
// of 2, 100 copies become 64 of 3.125 units.
constexpr int kMaxSegments = 64;

}  // namespace

ef::Status LiquidPool::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (info.kind == ef::TiledObjectKind::Point) return {};  // the prefab's own size
    if (info.kind != ef::TiledObjectKind::Rectangle)
        return ef::Fail(info.where +
                        ": a pool must be a rectangle (its width and depth) or a point");
    if (info.size.x <= 0 || info.size.y <= 0)
        return ef::Fail(info.where + ": a pool needs a width and a depth");
    size = info.size;
    return {};
}

void LiquidPool::Awake() {
    if (!built_) Build();
}

ef::LineRenderer* LiquidPool::surface() const {
    return surface_.Get();
}

void LiquidPool::Build() {
    built_ = true;
    ef::GameObject& go = gameObject();
    go.layer = kHazardLayer;
    auto* trigger = go.GetComponent<ef::BoxCollider2D>();
    if (!trigger) trigger = go.AddComponent<ef::BoxCollider2D>();
    trigger->SetTrigger(true);
    trigger->SetSize(size);
    trigger->SetOffset({0, 0});

    // The trigger is complete by now, so a pool outside a scene lacks only its drawing.
    ef::Scene* scene = go.scene();
    if (!scene) return;
    const float top = size.y * 0.5f;
    // The crest adds to the drawn height alone. With depth 0.6 and crest 0.1 the art is 0.7 high
    // and centred at 0.05, so it reaches from -0.3 to 0.4 while the trigger stops at 0.3.
    const float drawnHeight = size.y + crestHeight;

    if (!liquidSprite.empty()) {
        const ef::SpritePtr art = ef::SpriteLibrary::Load(liquidSprite);
        const ef::Vec2 artSize = art->worldSize();
        // Rounds to whole copies and then fits their width to fill the pool. A pool 5 wide with
        // segmentWidth 2 gives 2.5, rounded to 3 copies of about 1.67; a very narrow pool still
        // gets one. The floor of 0.1 prevents a division by zero.
        const int count = std::clamp(
            static_cast<int>(std::lround(size.x / std::max(segmentWidth, 0.1f))), 1, kMaxSegments);
        const float width = size.x / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            ef::GameObject* piece = scene->CreateGameObject("Liquid", &go.transform());
            // The art's centre: the copies side by side, the crest standing above the surface.
            piece->transform().SetLocalPosition(
                {-size.x * 0.5f + width * (static_cast<float>(i) + 0.5f),
                 top + crestHeight - drawnHeight * 0.5f, 0});
            // Art without a size keeps its scale, which avoids dividing by zero.
            if (artSize.x > 0 && artSize.y > 0)
                piece->transform().SetLocalScale({width / artSize.x, drawnHeight / artSize.y, 1});
            auto* sr = piece->AddComponent<ef::SpriteRenderer>();
            sr->sprite = art;
            sr->spriteName = liquidSprite;
            sr->color = tint;
            sr->sortingLayerName = sortingLayerName;
            sr->sortingOrder = sortingOrder;
            segments_.emplace_back(sr);
        }
    }

    if (surfaceWidth > 0) {
        ef::GameObject* line = scene->CreateGameObject("Surface", &go.transform());
        auto* lr = line->AddComponent<ef::LineRenderer>();
        // ShapeSurface computes local points, so the line has to follow the pool's transform.
        lr->useWorldSpace = false;
        lr->SetWidth(surfaceWidth);
        lr->SetColor(surfaceColor);
        lr->sortingLayerName = sortingLayerName;
        lr->sortingOrder = sortingOrder + 1;
        surface_ = lr;
        ShapeSurface();
    }
}

void LiquidPool::ShapeSurface() {
    ef::LineRenderer* lr = surface_.Get();
    if (!lr) return;
    // One point more than the number of gaps: a width of 1.05 needs 11 gaps and 12 points. The
    // minimum of 2 keeps the divisor points - 1 above zero.
    const int points = std::max(2, static_cast<int>(std::ceil(size.x / kSurfacePointSpacing)) + 1);
    // Lowered by half the line's width, so that its upper edge lies on the surface when the water
    // is flat.
    const float top = size.y * 0.5f - surfaceWidth * 0.5f;
    const float k = 2 * ef::kPi / std::max(waveLength, 0.01f);
    std::vector<ef::Vec3> line(static_cast<size_t>(points));
    // The weights 0.7 and 0.3 add up to 1, so no point strays further than waveHeight from top.
    // The two waves run in opposite directions.
    for (int i = 0; i < points; ++i) {
        const float x =
            -size.x * 0.5f + size.x * static_cast<float>(i) / static_cast<float>(points - 1);
        // Two waves of different length keep the roll from looking mechanical.
        const float y = top + waveHeight * (0.7f * std::sin(k * (x - phase_)) +
                                            0.3f * std::sin(1.7f * k * (x + 0.6f * phase_)));
        line[static_cast<size_t>(i)] = {x, y, 0};
    }
    lr->SetPositions(std::move(line));
}

void LiquidPool::Update() {
    const float dt = ef::Time::DeltaTime();
    flow_ = std::fmod(flow_ + flowSpeed * dt, 1.0f);
    // fmod keeps the sign, so a negative flowSpeed needs this: -0.001 becomes 0.999.
    if (flow_ < 0) flow_ += 1.0f;
    for (const ef::Ref<ef::SpriteRenderer>& ref : segments_)
        if (ef::SpriteRenderer* sr = ref.Get())
            sr->material().SetTextureOffset(ef::Material::kMainTex, {flow_, 0});
    // Not wrapped at waveLength, because the second wave has another period and would jump.
    phase_ += waveSpeed * dt;
    ShapeSurface();
}

void LiquidPool::VisitFields(ef::FieldVisitor& v) {
    v.Field("size", size, {0, 1000, "m"});
    v.Field("liquidSprite", liquidSprite);
    v.Field("crestHeight", crestHeight, {0, 100, "m"});
    // Build lays out values below 0.1 as 0.1.
    v.Field("segmentWidth", segmentWidth, {0.05, 1000, "m"});
    v.Field("flowSpeed", flowSpeed, {-100, 100, "1/s"});
    v.Field("tint", tint);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("surfaceColor", surfaceColor);
    v.Field("surfaceWidth", surfaceWidth, {0, 10, "m"});
    v.Field("waveHeight", waveHeight, {0, 10, "m"});
    v.Field("waveLength", waveLength, {0.01, 1000, "m"});
    v.Field("waveSpeed", waveSpeed, {-100, 100, "m/s"});
}

}  // namespace ef::game
