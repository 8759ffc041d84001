#pragma once
// SkeletonBinding: what a skeleton component plays, shared by the world skeleton (Skeleton2D)
// and the interface skeleton (ui::SkeletonImage): which data it loads, its skin and first
// animation, its tracks and their listeners. The components add where and how it is drawn.
#include <functional>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonPlayer.hpp"

namespace ef {

class FieldVisitor;

class SkeletonBinding {
  public:
    SkeletonBinding();
    virtual ~SkeletonBinding() = default;
    SkeletonBinding(const SkeletonBinding&) = delete;
    SkeletonBinding& operator=(const SkeletonBinding&) = delete;

    std::string skeletonName;      // content/skeletons/<name>.skel.json, loaded on Awake
    std::string initialSkin;       // a named skin or parts joined by '+' ("Char/B7+Weapon/S3")
    std::string initialAnimation;  // played on track 0 on Awake
    bool loop = true;
    float timeScale = 1;                             // all tracks
    float defaultMix = 0;                            // seconds of cross-fade between animations
    std::function<void(SkeletonTrack&)> onComplete;  // any track
    std::function<void(SkeletonTrack&, std::string_view)> onEvent;  // any track

    // Loads by name now (instead of waiting for Awake), then applies initialSkin and plays
    // initialAnimation; false (and one warning with the loader's message) when it fails.
    bool Load(std::string_view name);
    const SkeletonData* data() const { return player_.data(); }

    SkeletonTrack* SetAnimation(int track, std::string_view name, bool loop);
    SkeletonTrack* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    SkeletonTrack* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();
    // See SkeletonPlayer::SetSkin; before any data is loaded it becomes initialSkin.
    void SetSkin(std::string_view name);
    void SetSkin(const SkeletonSkin& composed);
    void SetToSetupPose();
    // Seconds of one pass of the named animation, -1 when there is none (or no data).
    float AnimationDuration(std::string_view name) const;

    SkeletonPlayer& player() { return player_; }
    const SkeletonPlayer& player() const { return player_; }

    // Advances by dt seconds of the right clock (SkeletonSystem calls it).
    void Tick(float dt);

  protected:
    // Loads skeletonName when nothing is loaded yet (the components' Awake).
    void LoadNamedSkeleton();
    // The playback fields, by name, for scene files.
    void VisitPlaybackFields(FieldVisitor& v);
    // "Skeleton2D on \"Boy\"": who says a load failed.
    virtual std::string BindingDescription() const = 0;

    SkeletonPlayer player_;

  private:
    void SyncSettings();
};

}  // namespace ef
