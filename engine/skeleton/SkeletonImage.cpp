/*
 * Draws a skeleton's current pose inside a UI rectangle. Paint takes posed quads from the player,
 * maps them from y-up skeleton units to y-down pixels with the feet at the rectangle's bottom
 * centre, and passes each to the painter as a rotated, possibly mirrored sprite. Constructor and
 * destructor keep a shared list of live instances, each storing its own index there.
 */
#include "engine/skeleton/SkeletonImage.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::ui {
namespace {

std::vector<SkeletonImage*>& Registry() {
    static std::vector<SkeletonImage*> all;
    return all;
}

}  // namespace

SkeletonImage::SkeletonImage() : registryIndex_(Registry().size()) {
    Registry().push_back(this);
}

// Constant-time removal: the last entry fills the hole and takes over its index, so list order
// changes. Removing the last entry just assigns it to itself before the pop.
SkeletonImage::~SkeletonImage() {
    auto& all = Registry();
    SkeletonImage* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<SkeletonImage*>& SkeletonImage::All() {
    return Registry();
}

std::string SkeletonImage::BindingDescription() const {
    return fmt::format("SkeletonImage on \"{}\"", name());
}

void SkeletonImage::Awake() {
    LoadNamedSkeleton();
}

void SkeletonImage::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    VisitPlaybackFields(v);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("flipX", flipX);
    v.Field("scale", scale);
    v.Field("defaultMix", defaultMix);
}

void SkeletonImage::Paint(UiPainter& painter, const RectTransform& rt) {
    const SkeletonData* data = player_.data();
    const Color base = DrawColor(rt);
    if (!data || base.a <= 0) return;
    const Rect r = rt.pixelRect();
    // Only height sets the size: 200 px for a skeleton 2 units high at scale 1 gives 100.
    const float k = r.height / data->height() * scale;  // pixels per skeleton unit
    // Written as a negation so that NaN, as from 0 / 0, is rejected too.
    if (!(k > 0)) return;
    const Vec2 feet{r.x + r.width * 0.5f, r.y + r.height};
    player_.CollectDrawItems(scratch_, flipX);
    for (const SkeletonDrawItem& item : scratch_) {
        Vec2 s[4];
        for (int i = 0; i < 4; ++i)
            s[i] = {feet.x + item.corners[i].x * k, feet.y - item.corners[i].y * k};
        const Vec2 top = s[1] - s[0], side = s[3] - s[0];
        const float w = top.Length(), h = side.Length();
        if (w <= 0 || h <= 0) continue;
        // On screen (y down) an unmirrored picture turns clockwise from its top edge to its
        // left edge; the other way round it is mirrored, and its rectangle's top edge runs
        // from the picture's top-right corner back to its top-left.
        const bool mirrored = top.x * side.y - top.y * side.x < 0;
        // With s[0] = (10, 0), s[1] = (0, 0), s[3] = (10, 5), the cross product is -50, so the
        // edge becomes (10, 0): angle 0 plus a flip.
        const Vec2 edge = mirrored ? s[0] - s[1] : top;
        const Vec2 centre = (s[0] + s[2]) * 0.5f;
        SpriteOptions o;
        // Negating y makes the angle counter-clockwise: an edge pointing up the screen, (0, -10),
        // gives 90.
        o.rotation = std::atan2(-edge.y, edge.x) * kRad2Deg;
        o.rotationCenter = centre;
        o.flipX = mirrored;
        const Color c{base.r * item.color.r, base.g * item.color.g, base.b * item.color.b,
                      base.a * item.color.a};
        painter.DrawSprite(item.sprite, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, c, o,
                           rt.clipRect());
    }
}

}  // namespace ef::ui
