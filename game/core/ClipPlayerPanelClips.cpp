/*
 * Looks up the ClipPlayer on the same object at every call, so a player added or removed later is
 * noticed; without one, Has is false and Sample does nothing.
 */
#include "game/core/ClipPlayerPanelClips.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

bool ClipPlayerPanelClips::Has(std::string_view clip) const {
    const ef::ClipPlayer* p = gameObject().GetComponent<ef::ClipPlayer>();
    return p && p->HasClip(clip);
}

float ClipPlayerPanelClips::Length(std::string_view clip) const {
    const ef::ClipPlayer* p = gameObject().GetComponent<ef::ClipPlayer>();
    // Zero also stands for an unknown clip.
    return p && p->HasClip(clip) ? p->ClipLength(clip) : 0.0f;
}

void ClipPlayerPanelClips::Sample(std::string_view clip, float time) {
    if (ef::ClipPlayer* p = gameObject().GetComponent<ef::ClipPlayer>()) p->Sample(clip, time);
}

}  // namespace ef::game
