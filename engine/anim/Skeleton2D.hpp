#pragma once
// Skeleton2D: a skeleton drawn in the world. The object's transform places the skeleton's root
// (its feet); sorting layer, order and masks work as for every Renderer. SkeletonSystem
// advances it every frame on scaled game time (real time with useUnscaledTime).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonPlayer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

class Skeleton2D : public Renderer {
    EF_COMPONENT(Skeleton2D)
  public:
    Skeleton2D();
    ~Skeleton2D() override;

    std::string skeletonName;      // content/skeletons/<name>.skel.json, loaded on Awake
    std::string initialSkin;       // a named skin or parts joined by '+' ("Char/B7+Weapon/S3")
    std::string initialAnimation;  // played on track 0 on Awake
    bool loop = true;
    float timeScale = 1;  // all tracks
    bool useUnscaledTime = false;
    Color color = Color::White();                    // multiplies every attachment's colour
    bool flipX = false;                              // mirrored about the root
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

    // World position of a bone (for effects that follow a hand); the root when unknown.
    Vec2 BoneWorldPosition(std::string_view bone) const;

    SkeletonPlayer& player() { return player_; }
    const SkeletonPlayer& player() const { return player_; }

    // Advances by dt seconds of the right clock (SkeletonSystem calls it).
    void Tick(float dt);

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;

    static const std::vector<Skeleton2D*>& All();

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void SyncSettings();
    const Sprite* SpriteFor(std::string_view name);
    SkeletonPlayer player_;
    std::vector<SkeletonDrawItem> scratch_;
    // Sprites by SpriteLibrary name, so drawing does not go through the library every frame.
    std::unordered_map<std::string, SpritePtr, NameHash, std::equal_to<>> sprites_;
    size_t registryIndex_;
};

}  // namespace ef
