#pragma once
// SkeletonImage: a skeleton drawn on the interface canvas. The skeleton's root (its feet) sits
// at the bottom centre of the element's rectangle and the skeleton is scaled so that its
// height() fills the rectangle's height (times `scale`). Playback and skins work as for
// Skeleton2D; SkeletonSystem advances it (unscaled time by default, as menus run while the
// game is paused).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonPlayer.hpp"
#include "engine/ui/Graphic.hpp"

namespace ef::ui {

class SkeletonImage : public Graphic {
    EF_COMPONENT(SkeletonImage)
  public:
    SkeletonImage();
    ~SkeletonImage() override;

    std::string skeletonName;      // content/skeletons/<name>.skel.json, loaded on Awake
    std::string initialSkin;       // a named skin or parts joined by '+'
    std::string initialAnimation;  // played on track 0 on Awake
    bool loop = true;
    float timeScale = 1;
    bool useUnscaledTime = true;
    bool flipX = false;
    float scale = 1;       // times the fit-to-height scale
    float defaultMix = 0;  // seconds of cross-fade between animations
    std::function<void(SkeletonTrack&)> onComplete;
    std::function<void(SkeletonTrack&, std::string_view)> onEvent;

    bool Load(std::string_view name);
    const SkeletonData* data() const { return player_.data(); }

    SkeletonTrack* SetAnimation(int track, std::string_view name, bool loop);
    SkeletonTrack* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    SkeletonTrack* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();
    void SetSkin(std::string_view name);
    void SetSkin(const SkeletonSkin& composed);
    void SetToSetupPose();
    float AnimationDuration(std::string_view name) const;

    SkeletonPlayer& player() { return player_; }
    const SkeletonPlayer& player() const { return player_; }
    void Tick(float dt);

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
    // Each attachment goes to the painter as a turned (and, mirrored, flipped) sprite, so any
    // painter draws it; a sheared attachment (rotated under a non-uniform scale) is drawn as
    // the rectangle closest to it.
    void Paint(UiPainter& painter, const RectTransform& rt) override;

    static const std::vector<SkeletonImage*>& All();

  private:
    void SyncSettings();
    SkeletonPlayer player_;
    std::vector<SkeletonDrawItem> scratch_;
    size_t registryIndex_;
};

}  // namespace ef::ui
