/*
 * Hands each request from the daily pages to whichever part of the loaded home screen answers it:
 * the fly-in, the menu manager or the shop. Instances are looked up again on each call and no
 * pointer is kept, so a scene change between calls leaves nothing stale here.
 */
#include "game/home/HomeDailyScreen.hpp"

#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/UIManager.hpp"
#include "game/dailies/ShopPageController.hpp"
#include "game/home/HomeNavigationButtons.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/home/MainMenuManager.hpp"

namespace ef::game {

void HomeDailyScreen::ShowCredited(const Credit& credit) {
    if (HomeRewardFlyIn* flyIn = HomeRewardFlyIn::Live()) {
        // The amounts are already in the store. Zero amounts can be passed on as they are, because
        // the fly-in ignores counts of 0 or less.
        flyIn->ShowCredited(FlyingItemType::Coin, credit.coins);
        flyIn->ShowCredited(FlyingItemType::Heart, credit.hearts);
        flyIn->ShowCredited(FlyingItemType::Magnet, credit.magnetSeconds);
        return;
    }
    // Hearts have no event of their own: UpdateCoin refreshes them too.
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
    if (credit.magnetSeconds > 0) EventDispatcher::PostEvent(EventID::UpdateMagnetTime, nullptr);
}

void HomeDailyScreen::CloseDailyPage() {
    if (UIManager::Existing()) MainMenuManager::ShowPage(HomeNavigationButtons::kHomePage);
}

void HomeDailyScreen::DailyGiftClosed() {
    if (MainMenuManager* home = MainMenuManager::Existing()) home->SetHomeData();
}

void HomeDailyScreen::OpenShop(int tab) {
    CoreServices::Get().PlaySound(HomeNavigationButtons::kClickSound);
    MainMenuManager::ShowPage(HomeNavigationButtons::kShopPage);
    if (ShopPageController* shop = ShopPageController::Existing()) shop->btnShopSelect(tab);
}

void HomeDailyScreen::OpenPage(const std::string& page) {
    CoreServices::Get().PlaySound(HomeNavigationButtons::kClickSound);
    MainMenuManager::ShowPage(page);
}

void HomeDailyScreen::SkipLevelByVideo() {
    if (MainMenuManager* home = MainMenuManager::Existing()) home->SkipLevelAds();
}

}  // namespace ef::game
