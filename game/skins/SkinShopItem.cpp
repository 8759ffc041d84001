/*
 * Draws one tile from the stored skin state and the shop's current skin, and hands taps to the
 * shop. CheckItem recomputes the tile's whole state and keeps nothing between calls; it runs on
 * enable and on each UpdateShopSkin event while enabled. A tap goes the other way, through
 * SkinShopMgr::CheckSkin, whose event brings the listening tiles up to date.
 */
#include "game/skins/SkinShopItem.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/skins/SkinShopMgr.hpp"

namespace ef::game {

void SkinShopItem::Awake() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = gameObject().GetComponent<ui::Button>())
        b->onClick.AddListener([self = Ref<SkinShopItem>(this)] {
            if (SkinShopItem* item = self.Get()) item->ItemClick();
        });
}

void SkinShopItem::Start() {
    SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), skinIndex);
}

void SkinShopItem::OnEnable() {
    // A disabled tile hears no events, so it also redraws once here to catch up.
    RegisterListener(this, EventID::UpdateShopSkin, MakeListener(this, &SkinShopItem::CheckItem));
    CheckItem();
}

void SkinShopItem::OnDisable() {
    RemoveListener(this, EventID::UpdateShopSkin, MakeListener(this, &SkinShopItem::CheckItem));
}

void SkinShopItem::CheckItem() {
    const SkinShopMgr* shop = SkinShopMgr::Existing();
    // The skin a roll has won stays locked on its tile until the roll shows it.
    const bool pending = shop && shop->PendingRoll() == skinIndex;
    // The store counts a rolled skin as owned from the moment the roll is paid, so pending masks
    // that: if skin 10 is won, its tile stays locked until the roll ends. Without a roll the empty
    // optional equals no index.
    const bool owned = GameConfig::IsUnlockedSkin(skinIndex) && !pending;
    home::SetActive(notifRescue, false);
    home::SetActive(checkObj, false);
    home::SetActive(lockObject, !owned);
    std::string frame = lockSprite;
    // The skin in use takes precedence when it is also the skin shown. An unowned skin on trial is
    // selected but gets no check.
    if (owned && skinIndex == GameConfig::SelectedSkin()) {
        frame = selectedSprite;
        home::SetActive(checkObj, true);
    } else if (shop && shop->skinIndex == skinIndex) {
        frame = clickSprite;
    }
    if (ui::Image* image = frameImage.Get()) image->sprite = frame;
    if (skinShopType == SkinShopType::Rescue)
        home::SetActive(notifRescue,
                        SkinCatalogue::RescueReachable(skinIndex, GameConfig::LevelUnlocked()));
}

void SkinShopItem::ItemClick() {
    SkinShopMgr* shop = SkinShopMgr::Existing();
    if (!shop || shop->randoming) return;
    CoreServices::Get().PlaySound(kClickSound);
    if (ui::Image* image = frameImage.Get()) image->sprite = clickSprite;
    shop->CheckSkin(skinIndex, skinShopType);
}

void SkinShopItem::VisitFields(FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("frameImage", frameImage);
    v.Field("lockSprite", lockSprite);
    v.Field("clickSprite", clickSprite);
    v.Field("selectedSprite", selectedSprite);
    v.Field("lockObject", lockObject);
    v.Field("checkObj", checkObj);
    v.Field("notifRescue", notifRescue);
    v.Field("skinShopType", skinShopType, {0, 2});
    v.Field("skinIndex", skinIndex, {0, GameConfig::totalSkin - 1});
}

}  // namespace ef::game
