/*
 * Finds a clip by name and turns a play time into a blended pose, which goes to the transform
 * first and then to onPose.
 */
#include "game/core/PanelFadeClips.hpp"

#include <algorithm>

#include "engine/core/Math.hpp"
#include "engine/scene/Transform.hpp"

namespace ef::game {

// With duplicate names the first entry wins. The pointer leads into `clips`, so it must not be
// kept across changes to that vector.
const PanelFadeClips::Clip* PanelFadeClips::Find(std::string_view clip) const {
    for (const Clip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

float PanelFadeClips::Length(std::string_view clip) const {
    const Clip* c = Find(clip);
    return c ? c->length : 0.0f;
}

void PanelFadeClips::Sample(std::string_view clip, float time) {
    const Clip* c = Find(clip);
    if (!c) return;
    // A clip without length goes straight to its end pose. At 0.15 s of a 0.3 s clip t is 0.5, so
    // a scale from 0.8 to 1 gives 0.9.
    const float t = c->length > 0 ? Clamp01(time / c->length) : 1.0f;
    pose_.scale = Lerp(c->from.scale, c->to.scale, t);
    pose_.alpha = Lerp(c->from.alpha, c->to.alpha, t);
    lastClip_ = c->name;
    lastTime_ = std::clamp(time, 0.0f, c->length);
    transform().SetLocalScale({pose_.scale, pose_.scale, 1});
    if (onPose) onPose(pose_);
}

}  // namespace ef::game
