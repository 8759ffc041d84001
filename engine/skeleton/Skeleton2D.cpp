/*
 * Draws a posed skeleton as quads in the world and keeps a registry of every live instance. Draw
 * collects the player's items in skeleton space, maps their corners through the transform and the
 * camera, and submits one quad for each item it can show. Playback itself belongs to
 * SkeletonBinding, whose player_ supplies the pose that drawing, bounds and bone positions read.
 */
#include "engine/skeleton/Skeleton2D.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {
namespace {

std::vector<Skeleton2D*>& Registry() {
    static std::vector<Skeleton2D*> all;
    return all;
}

}  // namespace

Skeleton2D::Skeleton2D() : registryIndex_(Registry().size()) {
    Registry().push_back(this);
}

Skeleton2D::~Skeleton2D() {
    // Removal takes constant time: the last entry fills the hole and learns its new index. Of
    // three skeletons, destroying index 0 moves index 2 there, so All() does not keep creation
    // order. Destroying the last one assigns it to itself before the pop.
    auto& all = Registry();
    Skeleton2D* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Skeleton2D*>& Skeleton2D::All() {
    return Registry();
}

std::string Skeleton2D::BindingDescription() const {
    return fmt::format("Skeleton2D on \"{}\"", name());
}

void Skeleton2D::Awake() {
    LoadNamedSkeleton();
}

Vec2 Skeleton2D::BoneWorldPosition(std::string_view bone) const {
    Vec2 local;
    if (const SkeletonBonePose* b = player_.FindBone(bone)) local = {b->worldX, b->worldY};
    // The flip happens in skeleton space, before the transform, so the position agrees with the
    // mirrored drawing.
    if (flipX) local.x = -local.x;
    return transform().TransformPoint(local);
}

void Skeleton2D::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    VisitPlaybackFields(v);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("defaultMix", defaultMix);
}

bool Skeleton2D::GetWorldBounds(Rect& out) {
    Rect local;
    if (!player_.Bounds(local, flipX)) return false;
    out = TransformBounds(transform(), local);
    return true;
}

const Sprite* Skeleton2D::SpriteFor(std::string_view name) {
    auto it = sprites_.find(name);
    // The result is stored even when null, so a missing sprite is not requested again on each
    // frame.
    if (it == sprites_.end())
        it = sprites_.emplace(std::string(name), SpriteLibrary::Load(name)).first;
    return it->second.get();
}

void Skeleton2D::Draw(const RenderContext& ctx) {
    if (color.a <= 0) return;
    player_.CollectDrawItems(scratch_, flipX);
    if (scratch_.empty()) return;
    // Skeleton space -> output pixels as one affine map: the transform, then the camera.
    const Transform& t = transform();
    // Three mapped points give the origin and both axes in pixels, so each corner costs only two
    // multiply-adds. This holds as long as ToScreen is affine.
    const Vec2 origin = ctx.ToScreen(t.TransformPoint({0, 0}));
    const Vec2 ex = ctx.ToScreen(t.TransformPoint({1, 0})) - origin;
    const Vec2 ey = ctx.ToScreen(t.TransformPoint({0, 1})) - origin;
    for (const SkeletonDrawItem& item : scratch_) {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = origin + ex * item.corners[i].x + ey * item.corners[i].y;
        const Color c{color.r * item.color.r, color.g * item.color.g, color.b * item.color.b,
                      color.a * item.color.a};
        // An item without a sprite name is a plain coloured quad, drawn without a texture.
        if (item.sprite.empty()) {
            const Vec2 uvs[4] = {};
            ctx.drawList.DrawQuad(nullptr, corners, uvs, c);
            continue;
        }
        const Sprite* sprite = SpriteFor(item.sprite);
        if (!sprite || !sprite->texture) continue;
        const Rect uv = sprite->uvRect();
        const Vec2 uvs[4] = {{uv.x, uv.y},
                             {uv.x + uv.width, uv.y},
                             {uv.x + uv.width, uv.y + uv.height},
                             {uv.x, uv.y + uv.height}};
        ctx.drawList.DrawQuad(sprite->texture.get(), corners, uvs, c);
    }
}

}  // namespace ef
