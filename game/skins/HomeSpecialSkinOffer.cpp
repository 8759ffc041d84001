/*
 * Offers one skin for a rewarded video and moves on to another once that one is owned. OnEnable
 * and a finished video both go through ChooseOffer, which keeps, replaces or withdraws the offer.
 * The component sits on the button itself, so withdrawing it means switching off its own object
 * and showing heathBtn instead.
 */
#include "game/skins/HomeSpecialSkinOffer.hpp"

#include <random>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {

void HomeSpecialSkinOffer::Awake() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = gameObject().GetComponent<ui::Button>())
        b->onClick.AddListener([self = Ref<HomeSpecialSkinOffer>(this)] {
            if (HomeSpecialSkinOffer* o = self.Get()) o->GetSkin();
        });
    // In its place once every skin is owned: hearts for the same video.
    SkinCatalogue::OnClick(heathBtn, [] {
        if (MainMenuManager* home = MainMenuManager::Existing()) home->GetHeartAds();
    });
}

void HomeSpecialSkinOffer::OnEnable() {
    ChooseOffer();
}

// The first OnEnable may have withdrawn the offer, and then there is nothing to dress.
void HomeSpecialSkinOffer::Start() {
    // The previews load after the offer's first OnEnable.
    if (gameObject().activeInHierarchy())
        SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), indexSkin);
}

// An offer not yet owned is kept, so it stays the same between visits. Otherwise one is drawn from
// the unowned rest of skinList: with 13 and 15 owned, the default list leaves 10, 18 and 14, and
// the draw is an index from 0 to 2.
void HomeSpecialSkinOffer::ChooseOffer() {
    if (GameConfig::IsUnlockedSkin(indexSkin)) {
        std::vector<int> left;
        for (int skin : skinList)
            if (skin >= 0 && skin < GameConfig::totalSkin && !GameConfig::IsUnlockedSkin(skin))
                left.push_back(skin);
        if (left.empty()) {
            home::SetActive(heathBtn, true);
            gameObject().SetActive(false);
            return;
        }
        indexSkin = left[std::uniform_int_distribution<size_t>(
            0, left.size() - 1)(SkinCatalogue::Random())];
    }
    home::SetActive(heathBtn, false);
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), indexSkin);
}

void HomeSpecialSkinOffer::GetSkin() {
    // The skin may have been obtained elsewhere since the offer was chosen; no video is played for
    // it then.
    if (GameConfig::IsUnlockedSkin(indexSkin)) {
        gameObject().SetActive(false);
        return;
    }
    const Ref<HomeSpecialSkinOffer> self(this);
    Ref<GameObject> button(&gameObject());
    SkinCatalogue::RequestVideo(button, RewardID::GetSpecialSkin, [self] {
        HomeSpecialSkinOffer* o = self.Get();
        if (!o) return;
        AnalyticsService::SkinTracking(SkinType::Get, o->indexSkin);
        AnalyticsService::SkinTracking(SkinType::Use, o->indexSkin);
        SkinCatalogue::Grant(o->indexSkin);
        AnalyticsService::RewardVideoAd(RewardType::Impression, RewardID::GetSpecialSkin);
        // Posted after the grant, so listeners such as HomeSkinUI read the new ownership.
        PostEvent(o, EventID::UpdateShopSkin);
        o->ChooseOffer();
    });
}

void HomeSpecialSkinOffer::VisitFields(FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    // Only this field is given a range here; entries of skinList are checked in ChooseOffer.
    v.Field("indexSkin", indexSkin, {0, GameConfig::totalSkin - 1});
    v.Field("skinList", skinList);
    v.Field("heathBtn", heathBtn);
}

}  // namespace ef::game
