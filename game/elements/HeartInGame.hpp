#pragma once
// HeartInGame: an extra heart lying in a level, free or (isAds) for a rewarded video.
//
// When enabled it can be taken again (canWatchAds); a free heart is gone for good once one has
// been taken ("GetFreeHeart" = 1). The item loops "free" in its rewarded form and "collect" in
// its free form.
// A character touching it while it can be taken: "MagnetCollect"; a free heart stores
// "GetFreeHeart" = 1 and is collected; a rewarded one releases the controls, gives haptic
// feedback and runs the rewarded-video flow (LiveInGame / Heart). Granted: collected, controls
// released. Failed: the controls are released and the heart stays; it can be taken again
// 1 second (scaled) later.
// Collecting: the heart flies to the interface, "Heart" += GameConfig::HeartAdReward,
// UpdateCoin is posted, haptic feedback, and the item is deactivated.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class HeartInGame final : public ef::Component {
    EF_COMPONENT(HeartInGame)
  public:
    static constexpr const char* kFreeHeartKey = "GetFreeHeart";  // int, 1 once taken
    static constexpr float kRetrySeconds = 1.0f;                  // scaled

    bool isAds = false;  // layout: the rewarded form
    bool canWatchAds = false;
    ef::Ref<ef::Skeleton2D> playerSkeleton;  // layout: the item's skeleton

    void OnEnable() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Collect();
};

}  // namespace ef::game
