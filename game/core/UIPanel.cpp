#include "game/core/UIPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void UIPanel::Awake() {
    if (auto* clips = gameObject().GetComponent<PanelClips>())
        if (auto* c = dynamic_cast<ef::Component*>(clips)) anim_ = ef::RefBase(c->Id());
}

void UIPanel::OnEnable() {
    freez = false;
}

void UIPanel::OnDisable() {
    // Deactivation stops the clip routine; a stopped clip no longer counts as running.
    SetIsPlaying(false);
}

void UIPanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("freez", freez);
    v.Field("hide", hide);
    v.Field("show", show);
}

PanelClips* UIPanel::anim() const {
    return dynamic_cast<PanelClips*>(anim_.GetObject());
}

void UIPanel::SetIsPlaying(bool value) {
    if (_isPlaying == value) return;
    _isPlaying = value;
    uiAnimation += value ? 1 : -1;
}

float UIPanel::ClipLength(const std::string& clip) const {
    PanelClips* player = anim();
    if (!player || !player->Has(clip)) {
        log::Warningf("UIPanel \"{}\" has no clip \"{}\"; it plays as 0 seconds long", name(),
                      clip);
        return 0;
    }
    return player->Length(clip);
}

void UIPanel::SetVisible(bool visible, bool immediate) {
    if (gameObject().activeSelf() == visible) return;
    currentClip.clear();
    if (visible) {
        gameObject().SetActive(true);
        if (show.empty()) return;
        currentClip = show;
    } else {
        if (hide.empty()) {
            gameObject().SetActive(false);
            return;
        }
        // Stays active while the hide clip runs.
        currentClip = hide;
    }
    if (immediate) {
        // Straight to the clip's end pose. A hide also ends inactive, as it would after the
        // clip: left active, the panel would be invisible yet count as shown, and showing it
        // later would do nothing.
        if (PanelClips* player = anim()) player->Sample(currentClip, player->Length(currentClip));
        if (!visible) gameObject().SetActive(false);
        return;
    }
    Play(currentClip);
}

void UIPanel::Play(const std::string& clip) {
    StartRoutine(ClipRoutine(clip));
}

void UIPanel::PlayClip(const std::string& clip) {
    if (!isPlaying()) Play(clip);
}

void UIPanel::DeActive() {
    gameObject().SetActive(false);
}

ef::Routine UIPanel::ClipRoutine(std::string clip) {
    SetIsPlaying(true);
    const float length = ClipLength(clip);
    float position = 0;  // seconds
    while (position < length) {
        position += std::min(ef::Time::UnscaledDeltaTime(), ef::Time::MaximumDeltaTime());
        if (PanelClips* player = anim()) player->Sample(clip, std::min(position, length));
        co_await ef::NextFrame{};
    }
    SetIsPlaying(false);
    if (clip == hide) gameObject().SetActive(false);
}

}  // namespace ef::game
