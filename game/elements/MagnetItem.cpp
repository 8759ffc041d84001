/*
 * Adds magnet time when a character touches the item, either at once or after a reward flow, as
 * isAds decides. Both routes meet in Grant, which raises the stored time, tells the interface and
 * removes the item. The free kind counts its pick-ups in the preferences, and Start hides it once
 * that count reaches its limit. canWatchAds gates the touch for both kinds.
 */
#include "game/elements/MagnetItem.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/PickupRewardFlow.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void MagnetItem::Start() {
    // Overrides whatever the layout field of this name held.
    canWatchAds = true;
    if (!isAds && ef::Prefs::GetInt(kFreeMagnetKey, 0) >= kFreeMagnetHiddenAt) {
        gameObject().SetActive(false);
        return;
    }
    ElementLevel::PlayItemAnimation(playerSkeleton.Get(), isAds ? "free" : "collect");
}

void MagnetItem::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!canWatchAds || !ElementLevel::IsCharacter(other)) return;
    const bool isFire = ElementLevel::IsFireCharacter(other);
    if (!isAds) {
        if (isFire) CoreServices::Get().PlaySound("MagnetCollect");
        // Counts pick-ups by either character, though only the fire character's plays the sound.
        ef::Prefs::SetInt(kFreeMagnetKey, ef::Prefs::GetInt(kFreeMagnetKey, 0) + 1);
        Grant();
        return;
    }
    CoreServices::Get().PlaySound("MagnetCollect");
    API::Vibrate(HapticTypes::MediumImpact);
    WatchVideo(isFire);
}

void MagnetItem::WatchVideo(bool isFire) {
    // The callbacks hold a reference instead of this, since the magnet may be gone when they run.
    // Control is reset before that check, so it happens in either case.
    const ef::Ref<MagnetItem> self(this);
    PickupRewardFlow::Run(
        RewardID::MagnetGame, AdPromptItemType::Magnet, 0,
        [self, isFire](PickupRewardFlow::Route) {
            ElementLevel::ResetControl();
            MagnetItem* magnet = self.Get();
            if (!magnet) return;
            if (isFire) magnet->canWatchAds = false;
            magnet->Grant();
        },
        [self, isFire] {
            ElementLevel::ResetControl();
            MagnetItem* magnet = self.Get();
            if (!magnet || !isFire) return;
            // After an attempt without a reward the fire character has to wait kRetrySeconds; the
            // ice character's attempt leaves the gate as it was.
            magnet->canWatchAds = false;
            magnet->Invoke(
                [self] {
                    if (MagnetItem* m = self.Get()) m->canWatchAds = true;
                },
                kRetrySeconds);
        });
}

void MagnetItem::Grant() {
    const int seconds = API::RecordOf(&API::gameRemote).MagnetTime;
    // Adds to the time still left: with 10 seconds stored and a MagnetTime of 15, the total is 25.
    GameConfig::SetMagnetTime(GameConfig::MagnetTime() + seconds);
    // Without an interface nothing flies: the time starts counting in the next level.
    if (GamePlayCanvasController* hud = ElementLevel::Interface())
        hud->SetPosMagnet(transform().position().xy());
    // The free magnet's feedback; a rewarded one gave it when touched.
    if (!isAds) API::Vibrate(HapticTypes::MediumImpact);
    // Last, after the interface has been given the position.
    gameObject().SetActive(false);
}

void MagnetItem::VisitFields(ef::FieldVisitor& v) {
    v.Field("isAds", isAds);
    v.Field("canWatchAds", canWatchAds);
    v.Field("playerSkeleton", playerSkeleton);
}

}  // namespace ef::game
