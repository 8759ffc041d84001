#pragma once
// MagnetItem: a magnet lying in a level, free or (isAds) for a rewarded video. Taking one adds
// the remote GameRemote.MagnetTime seconds to the stored "MagnetTime" and flies a magnet to the
// interface, whose countdown then draws coins to the characters.
//
// At start it can be taken (canWatchAds); a free magnet is hidden once two free magnets have
// been taken ("GetFreeMagnet" 2 or more: two free magnets in one level take it past 2). The item
// loops "free" in its rewarded form and "collect" in its free form. A character touching it while
// it can be taken:
//   free      "GetFreeMagnet" += 1, the magnet time, the flight, haptic feedback, gone; only
//             the fire character plays "MagnetCollect"
//   rewarded  "MagnetCollect", haptic feedback, the rewarded-video flow (MagnetGame / Magnet);
//             every outcome first releases the controls; granted: the magnet time, the flight,
//             gone. For the fire character the magnet cannot be taken again once the flow has
//             answered (or the prompt granted), until 1 second (scaled) after a failed video;
//             the ice character can try again at once.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class MagnetItem final : public ef::Component {
    EF_COMPONENT(MagnetItem)
  public:
    static constexpr const char* kFreeMagnetKey = "GetFreeMagnet";  // int: free magnets taken
    static constexpr int kFreeMagnetHiddenAt = 2;
    static constexpr float kRetrySeconds = 1.0f;  // scaled

    bool isAds = false;  // layout: the rewarded form
    bool canWatchAds = false;
    ef::Ref<ef::Skeleton2D> playerSkeleton;  // layout: the item's skeleton

    void Start() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Grant();
    void WatchVideo(bool isFire);
};

}  // namespace ef::game
