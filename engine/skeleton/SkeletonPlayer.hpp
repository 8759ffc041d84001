#pragma once
// SkeletonPlayer: the runtime shared by world skeletons (Skeleton2D) and interface skeletons
// (ui::SkeletonImage): the pose of one skeleton, its skin, its animation tracks and the
// attachments it draws, in the skeleton's own space (world units, y up, root at the feet).
//
// Update(dt): each track advances and reports its named events and completions in time order
// (an event at a pass's end comes before that pass's completion, which comes before the next
// pass's events), then a queued animation whose time has come takes over; the pose is rebuilt
// from the set-up pose with every track applied in ascending order, and world transforms are
// recomputed. With no track playing the pose is left as it is. One update reports at most
// kMaxPassesPerUpdate passes of a looping track (a long hitch does not flood callbacks).
// Callbacks may set or clear animations, change the skin or the data, even on the track that is
// calling them; an Update called from inside a callback only re-poses.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonSkin.hpp"
#include "engine/skeleton/SkeletonTrack.hpp"

namespace ef {

// A bone's pose: local values (set-up pose plus animation) and the world transform they make,
// world = [a b; c d] * local + (worldX, worldY) in skeleton space.
struct SkeletonBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    Vec2 LocalToWorld(Vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    float WorldRotation() const;  // degrees
};

struct SkeletonSlotPose {
    Color color = Color::White();
    std::string attachmentName;                      // empty: nothing shown
    const SkeletonAttachment* attachment = nullptr;  // resolved through the skin
};

// One attachment to draw: a sprite (or solid quad when sprite is empty) over four corners in
// skeleton space, in order top-left, top-right, bottom-right, bottom-left.
struct SkeletonDrawItem {
    std::string_view sprite;
    Vec2 corners[4];
    Color color;                                     // slot colour x attachment colour
    const SkeletonAttachment* attachment = nullptr;  // what it came from (stable while shown)
};

class SkeletonPlayer {
  public:
    SkeletonPlayer();
    ~SkeletonPlayer();
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // Resets everything to the set-up pose and the default skin; null unloads.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    float timeScale = 1;   // all tracks
    float defaultMix = 0;  // seconds of cross-fade given to each new animation
    std::function<void(SkeletonTrack&)> onComplete;                 // any track
    std::function<void(SkeletonTrack&, std::string_view)> onEvent;  // any track

    static constexpr int kMaxPassesPerUpdate = 64;
    static constexpr int kMaxTracks = 16;  // tracks 0 .. kMaxTracks - 1; others: warning, nullptr

    // Replaces what the track plays (the queue too), cross-fading over the file's mix time for
    // the pair, else defaultMix. Unknown name: nullptr and a warning
    // "<skeleton>: no animation \"<name>\"" (once per name), the track keeps playing. The
    // pointer stays valid until the track's animation is replaced or cleared.
    SkeletonTrack* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's current animation (after its current loop when it loops), then
    // `delay` seconds more; on an empty track it starts after `delay`.
    SkeletonTrack* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    SkeletonTrack* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();

    // A named skin of the data ("default": the default skin only), or parts joined by '+'
    // composed in order ("Char/B7+Weapon/S3", see SkeletonSkin). Unknown: a warning
    // "<skeleton>: no skin \"<name>\"" and the default skin; false. Attachments shown are looked
    // up again by name in the new skin, then in the default skin.
    bool SetSkin(std::string_view name);
    void SetSkin(const SkeletonSkin& composed);
    const SkeletonSkin& skin() const { return skin_; }

    void SetToSetupPose();  // bones and slots
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Seconds of skeleton time (already scaled by the caller's clock).
    void Update(float dt);
    // Recomputes world transforms from the local pose (after editing bones by hand).
    void UpdateWorldTransforms();
    // Poses the skeleton from its tracks at their current times without advancing them: no
    // events, no callbacks (after SetAnimation, to show its first frame at once).
    void ApplyCurrentPose();

    const std::vector<SkeletonBonePose>& bones() const { return bones_; }
    std::vector<SkeletonBonePose>& bones() { return bones_; }
    const std::vector<SkeletonSlotPose>& slots() const { return slots_; }
    const SkeletonBonePose* FindBone(std::string_view name) const;
    const SkeletonSlotPose* FindSlot(std::string_view name) const;

    // Attachments in draw order; flipX mirrors about the root (x -> -x).
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out, bool flipX = false) const;
    // Bounds of what it draws in skeleton space; false when nothing is shown.
    bool Bounds(Rect& out, bool flipX = false) const;

  private:
    struct TrackState;
    TrackState& Track(int index);
    SkeletonTrack* Start(int track, const SkeletonAnimation& anim, bool loop, float delay,
                         bool queue);
    void Advance(int index, float dt);
    void ApplyPose();
    void ApplyAnimation(const SkeletonAnimation& anim, float time, float alpha);
    void SetSlotAttachment(size_t slot, std::string_view name);
    void ResolveAttachment(int slot);
    void ResolveAttachments();
    void SetCurrent(TrackState& ts, std::unique_ptr<SkeletonTrack> track);
    void ScheduleQueue(TrackState& ts);
    void Retire(std::unique_ptr<SkeletonTrack> track);
    void RetireAll(TrackState& ts);
    void WarnMissingAnimation(std::string_view name);
    bool ValidTrack(int track) const;

    std::shared_ptr<const SkeletonData> data_;
    SkeletonSkin skin_;
    std::vector<SkeletonBonePose> bones_;
    std::vector<SkeletonSlotPose> slots_;
    std::vector<std::unique_ptr<TrackState>> tracks_;
    // Tracks replaced during an update, whose listeners may still be running; freed at the
    // next Update.
    std::vector<std::unique_ptr<SkeletonTrack>> retired_;
    std::vector<char> slotDirty_;               // attachment name changed since it was resolved
    std::vector<SkeletonBonePose> underBones_;  // the pose below a track that is cross-fading
    std::vector<SkeletonSlotPose> underSlots_;
    std::vector<std::string> warned_;  // missing animation names already reported
    int updateDepth_ = 0;
};

}  // namespace ef
