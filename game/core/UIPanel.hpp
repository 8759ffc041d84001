#pragma once
// UIPanel: one panel of the page manager's screens, with its own show and hide clips.
//
// Clips are driven by hand on real time (capped at Time::MaximumDeltaTime() per frame), so
// panels animate while the game is paused at time scale 0. A hide clip leaves the panel active
// until its end, then deactivates it. `uiAnimation` counts the panels running a clip right now.
//
// The clip player (`anim`) is the PanelClips component on the panel's own object, taken at
// creation. A panel without one, or a clip it does not have, plays that clip as 0 seconds long
// (with a warning) so the panel still ends up shown or hidden.
#include <cstdint>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/PanelClips.hpp"

namespace ef::game {

class UIPanel : public ef::Component {
    EF_COMPONENT(UIPanel)
  public:
    // Panels running a clip right now: +1 when a clip starts, -1 when it ends.
    static inline int32_t uiAnimation = 0;

    // A frozen panel is not hidden by page switches; cleared whenever the panel becomes active.
    bool freez = false;
    std::string hide;  // hide clip name, may be empty
    std::string show;  // show clip name, may be empty
    std::string currentClip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

    // Shows or hides the panel, playing its show or hide clip; with `immediate` the panel
    // jumps to the clip's end pose (a hide then ends inactive at once). A panel whose object is
    // already in the asked state does nothing, and plays no clip.
    void SetVisible(bool visible, bool immediate);
    // Runs the clip routine for any clip.
    void Play(const std::string& clip);
    // Plays only when the panel is not already playing.
    void PlayClip(const std::string& clip);
    // Deactivates the panel's object (called by clip events).
    void DeActive();

    bool isPlaying() const { return _isPlaying; }
    // A write that changes the value moves uiAnimation by +1 or -1.
    void SetIsPlaying(bool value);

    PanelClips* anim() const;

  private:
    ef::Routine ClipRoutine(std::string clip);
    float ClipLength(const std::string& clip) const;

    bool _isPlaying = false;
    ef::RefBase anim_;
};

}  // namespace ef::game
