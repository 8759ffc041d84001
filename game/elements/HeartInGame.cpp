/*
 * Gives the player a heart for touching a pickup, either at once or after a rewarded video. Both
 * forms end in Collect, which pays the heart and switches the object off. canWatchAds gates the
 * touch; the video callbacks reach the item through a Ref they test first, since it may be gone
 * when they run.
 */
#include "game/elements/HeartInGame.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/PickupRewardFlow.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void HeartInGame::OnEnable() {
    canWatchAds = true;
    // The key names no level or item, so one free heart taken hides every other free heart when it
    // is next enabled. Rewarded hearts ignore it.
    if (!isAds && ef::Prefs::GetInt(kFreeHeartKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    ElementLevel::PlayItemAnimation(playerSkeleton.Get(), isAds ? "free" : "collect");
}

void HeartInGame::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!canWatchAds || !ElementLevel::IsCharacter(other)) return;
    CoreServices::Get().PlaySound("MagnetCollect");
    if (!isAds) {
        ef::Prefs::SetInt(kFreeHeartKey, 1);
        Collect();
        return;
    }
    ElementLevel::ReleaseControls();
    API::Vibrate(HapticTypes::MediumImpact);
    const ef::Ref<HeartInGame> self(this);
    PickupRewardFlow::Run(
        RewardID::LiveInGame, AdPromptItemType::Heart, 0,
        [self](PickupRewardFlow::Route) {
            if (HeartInGame* heart = self.Get()) {
                heart->canWatchAds = false;
                heart->Collect();
            }
            // Outside the test above, so the controls are released even if the heart no longer
            // exists.
            ElementLevel::ReleaseControls();
        },
        [self] {
            if (HeartInGame* heart = self.Get())
                heart->Invoke(
                    [self] {
                        if (HeartInGame* h = self.Get()) h->canWatchAds = true;
                    },
                    kRetrySeconds);
            ElementLevel::ReleaseControls();
        });
}

void HeartInGame::Collect() {
    // Without an interface only the flight is skipped; the heart is still paid.
    if (GamePlayCanvasController* hud = ElementLevel::Interface())
        hud->SetPosHeart(transform().position().xy());
    // Stored before the event is posted, so that a listener reading the total finds the new one.
    GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(GameConfig::HeartAdReward));
    EventDispatcher::PostEvent(EventID::UpdateCoin, this);
    API::Vibrate(HapticTypes::MediumImpact);
    gameObject().SetActive(false);
}

void HeartInGame::VisitFields(ef::FieldVisitor& v) {
    v.Field("isAds", isAds);
    v.Field("canWatchAds", canWatchAds);
    v.Field("playerSkeleton", playerSkeleton);
}

}  // namespace ef::game
