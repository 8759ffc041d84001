#pragma once
// ClipPlayer: named clips on one object, with no states or transitions (panel show and hide
// clips, one-off effects). Two ways to use it:
//   - Play(name): the AnimationSystem advances the clip each frame on the chosen clock, fires
//     its events (IAnimationEventReceiver) and stops at the end of a clip that does not loop.
//   - Sample(name, seconds): applies the pose at that time now, and nothing else (no events, the
//     playing clip is left alone). A page manager that keeps its own real-time clock calls this
//     every frame and reads ClipLength() to know when the clip is over.
// Unknown clip names are reported with the name and play nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipBinding.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class ClipPlayer : public Component {
    EF_COMPONENT(ClipPlayer)
  public:
    float speed = 1;  // >= 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Played from its start each time the component is enabled, when not empty.
    std::string playOnEnable;

    // Stored under clip->name; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(std::string_view name) const;
    // Seconds; 0 (with a warning) for an unknown clip.
    float ClipLength(std::string_view name) const;

    // Starts the clip from its start (restarts it if it is playing). False for an unknown name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    // Seconds into the playing clip (unwrapped).
    double time() const { return time_; }

    // Applies the pose of the clip at `seconds` (clamped to [0, length], wrapped when it loops).
    bool Sample(std::string_view name, float seconds);

    // Moves the playing clip by dt seconds of the chosen clock (the AnimationSystem calls this).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        ClipBinding binding;  // bound on first use
    };
    Entry* Lookup(std::string_view name, const char* action);
    const ClipBinding& Bound(Entry& e);
    std::string Owner() const;

    std::map<std::string, Entry, std::less<>> clips_;
    std::string current_;
    double time_ = 0;
    bool playing_ = false;
    bool includeStart_ = false;
    std::set<std::string, std::less<>> unheardEvents_;
};

}  // namespace ef
