/*
 * Puts a SkeletonPlayer on the canvas: the public fields hold the settings, and the player holds
 * the tracks, skin and pose. Settings are copied into the player on loading, when an animation is
 * set or queued, and on each Tick, so a field may be changed at any time. Paint collects the posed
 * attachments in skeleton units and turns them into rotated sprites in screen pixels. Live
 * instances are also kept in a shared list that All() returns.
 */
#include "engine/ui/SkeletonImage.hpp"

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
    // The player's callbacks look up the public handlers when they fire, so a handler assigned
    // later still takes effect. Calling a copy lets a handler replace or clear onComplete or
    // onEvent without destroying the function that is running.
    player_.onComplete = [this](SkeletonTrack& t) {
        if (auto fn = onComplete) fn(t);
    };
    player_.onEvent = [this](SkeletonTrack& t, std::string_view e) {
        if (auto fn = onEvent) fn(t, e);
    };
}

SkeletonImage::~SkeletonImage() {
    auto& all = Registry();
    // Removal takes constant time: the last entry moves into the freed slot and learns its new
    // index. With A, B, C at 0, 1, 2, destroying A leaves C, B, so the order of All() is not
    // creation order. If this image is itself the last, it writes over itself and is then popped.
    SkeletonImage* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<SkeletonImage*>& SkeletonImage::All() {
    return Registry();
}

void SkeletonImage::SyncSettings() {
    player_.timeScale = timeScale;
    player_.defaultMix = defaultMix;
}

bool SkeletonImage::Load(std::string_view name) {
    auto loaded = SkeletonData::Load(name);
    // A failed load returns before anything is changed, so the previous skeleton and skeletonName
    // stay in use.
    if (!loaded) {
        log::Warningf("SkeletonImage on \"{}\": {}", this->name(), loaded.error());
        return false;
    }
    // Awake passes skeletonName itself, so name may view the very string being assigned; the
    // temporary copy is made first.
    skeletonName = std::string(name);
    SyncSettings();
    player_.SetData(loaded.value());
    if (!initialSkin.empty()) player_.SetSkin(initialSkin);
    if (!initialAnimation.empty()) player_.SetAnimation(0, initialAnimation, loop);
    // Poses the skeleton now instead of waiting for the next Tick.
    player_.ApplyCurrentPose();
    return true;
}

void SkeletonImage::Awake() {
    // A skeleton loaded by code before Awake is kept.
    if (!skeletonName.empty() && !player_.data()) Load(skeletonName);
}

SkeletonTrack* SkeletonImage::SetAnimation(int track, std::string_view name, bool loopIt) {
    SyncSettings();
    SkeletonTrack* t = player_.SetAnimation(track, name, loopIt);
    if (t) player_.ApplyCurrentPose();
    return t;
}

SkeletonTrack* SkeletonImage::AddAnimation(int track, std::string_view name, bool loopIt,
                                           float delay) {
    SyncSettings();
    return player_.AddAnimation(track, name, loopIt, delay);
}

SkeletonTrack* SkeletonImage::GetCurrent(int track) {
    return player_.GetCurrent(track);
}

void SkeletonImage::ClearTrack(int track) {
    player_.ClearTrack(track);
}

void SkeletonImage::ClearTracks() {
    player_.ClearTracks();
}

void SkeletonImage::SetSkin(std::string_view name) {
    // With no skeleton yet the name is only remembered; Load applies it once there is data.
    if (!player_.data()) {
        initialSkin = std::string(name);
        return;
    }
    player_.SetSkin(name);
}

void SkeletonImage::SetSkin(const SkeletonSkin& composed) {
    player_.SetSkin(composed);
}

void SkeletonImage::SetToSetupPose() {
    player_.SetToSetupPose();
}

float SkeletonImage::AnimationDuration(std::string_view name) const {
    // -1 tells the caller that no skeleton is loaded.
    return player_.data() ? player_.data()->AnimationDuration(name) : -1.0f;
}

void SkeletonImage::Tick(float dt) {
    SyncSettings();
    player_.Update(dt);
}

void SkeletonImage::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("skeletonName", skeletonName);
    v.Field("initialSkin", initialSkin);
    v.Field("initialAnimation", initialAnimation);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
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
    // A rectangle 200 pixels high and a skeleton 400 units high give 0.5 at scale 1. The negated
    // test below also rejects NaN, along with zero and negative scales.
    const float k = r.height / data->height() * scale;  // pixels per skeleton unit
    if (!(k > 0)) return;
    const Vec2 feet{r.x + r.width * 0.5f, r.y + r.height};
    player_.CollectDrawItems(scratch_, flipX);
    for (const SkeletonDrawItem& item : scratch_) {
        Vec2 s[4];
        // Skeleton y points up and screen y down, hence the subtraction.
        for (int i = 0; i < 4; ++i)
            s[i] = {feet.x + item.corners[i].x * k, feet.y - item.corners[i].y * k};
        const Vec2 top = s[1] - s[0], side = s[3] - s[0];
        const float w = top.Length(), h = side.Length();
        // A side without length has no direction to take a rotation from.
        if (w <= 0 || h <= 0) continue;
        // On screen (y down) an unmirrored picture turns clockwise from its top edge to its
        // left edge; the other way round it is mirrored, and its rectangle's top edge runs
        // from the picture's top-right corner back to its top-left.
        const bool mirrored = top.x * side.y - top.y * side.x < 0;
        // For example s[0] = (10,0), s[1] = (0,0), s[3] = (10,10): the cross product is -10 * 10 =
        // -100, so it is mirrored and the edge becomes (10,0). That gives rotation 0 plus flipX
        // rather than a half turn.
        const Vec2 edge = mirrored ? s[0] - s[1] : top;
        const Vec2 centre = (s[0] + s[2]) * 0.5f;
        SpriteOptions o;
        // Negating y makes the angle counter-clockwise on screen: an edge pointing up, (0,-5),
        // gives 90 degrees.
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
