/*
 * Offers a skin as a pickup, decides at start whether to show it, and puts it on when a character
 * takes it. The free and the rewarded way both end in ApplySkin, called directly or from the
 * callback of PickupRewardFlow. The choice itself is kept in GameConfig, and the UpdateShopSkin
 * event announces the change.
 */
#include "game/elements/SkinInGame.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/PickupRewardFlow.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

constexpr const char* kCollectSound = "MagnetCollect";

// Puts a dressed preview in its set-up pose and lets its current animation pose it again.
void Settle(ef::Skeleton2D& skeleton) {
    skeleton.SetToSetupPose();
    skeleton.player().Update(0);
}

}  // namespace

void SkinInGame::Start() {
    DressPreviews();
    if (GameConfig::SelectedSkin() == skinIndex) {
        gameObject().SetActive(false);
        return;
    }
    // A free trial is offered even for a skin already owned; the ownership test applies to the
    // rewarded one alone.
    if (isFreeTrySkin) {
        ElementLevel::PlayItemAnimation(itemSkeleton.Get(), "try2");
    } else if (!GameConfig::IsUnlockedSkin(skinIndex)) {
        AnalyticsService::AdsDisplay(RewardID::TrySkinInGame, ChannelID::Game);
        ElementLevel::PlayItemAnimation(itemSkeleton.Get(), "try");
    } else {
        gameObject().SetActive(false);
    }
}

// Both previews are dressed or neither is: one missing skeleton, or no mixer, leaves the two as
// they were.
void SkinInGame::DressPreviews() {
    ef::Skeleton2D* boy = boySkeleton.Get();
    ef::Skeleton2D* girl = girlSkeleton.Get();
    if (!boy || !girl) return;
    MixSkinManager* mixer = MixSkinManager::Instance();
    if (!mixer) return;
    mixer->SetSkinSkeleton(boy, skinIndex, 0, "boy");
    mixer->SetSkinSkeleton(girl, skinIndex, 0, "girl");
    Settle(*boy);
    Settle(*girl);
}

void SkinInGame::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!ElementLevel::IsCharacter(other)) return;
    ElementLevel::ResetControl();
    API::Vibrate(HapticTypes::MediumImpact);
    CoreServices::Get().PlaySound(kCollectSound);
    if (isFreeTrySkin) {
        AnalyticsService::LogEvent(kFreeTryEvent);
        ApplySkin();
        return;
    }
    // The reward flow may finish after this item is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    const ef::Ref<SkinInGame> self(this);
    PickupRewardFlow::Run(
        RewardID::TrySkinInGame, AdPromptItemType::Skin, skinIndex,
        [self](PickupRewardFlow::Route route) {
            if (route == PickupRewardFlow::Route::Video)
                CoreServices::Get().PlaySound(kCollectSound);
            if (SkinInGame* skin = self.Get()) skin->ApplySkin();
        },
        [] { ElementLevel::ResetControl(); });
}

void SkinInGame::ApplySkin() {
    // Only the first trial remembers what to go back to: a second trial (in this level, or
    // after one from home) would otherwise remember a skin that is itself only tried.
    if (GameConfig::LastSelectedSkin() == GameManager::kNoSkinTried) {
        const int selected = GameConfig::SelectedSkin();
        // With owned skin 3 selected, trying 7 stores 3 here, and trying 9 next leaves the stored
        // 3 alone. A selected skin that is not owned is stored as 0.
        GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(selected) ? selected : 0);
    }
    GameConfig::SetSelectedSkin(skinIndex);
    ElementLevel::ResetControl();
    // Posted after SetSelectedSkin, so that a listener reading the selected skin gets the new one.
    EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
    gameObject().SetActive(false);
}

void SkinInGame::VisitFields(ef::FieldVisitor& v) {
    v.Field("skinIndex", skinIndex);
    v.Field("isFreeTrySkin", isFreeTrySkin);
    v.Field("itemSkeleton", itemSkeleton);
    v.Field("boySkeleton", boySkeleton);
    v.Field("girlSkeleton", girlSkeleton);
}

}  // namespace ef::game
