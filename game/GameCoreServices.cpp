#include "game/GameCoreServices.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Network.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/Utilities.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/MoreGamesManager.hpp"

namespace ef::game {

void GameCoreServices::LogEvent(const std::string& name) {
    AnalyticsService::LogEvent(name);
}

bool GameCoreServices::SplAdsShowed() {
    const AppOpenAdManager* m = AppOpenAdManager::Live();
    return m && m->splAdsShowed;
}

void GameCoreServices::ResetAppOpenTimer() {
    // A run that did not start on the splash has no app-open ad to space out.
    if (AppOpenAdManager* m = AppOpenAdManager::Live()) m->ResetTimeShowAds();
}

void GameCoreServices::ShowMoreGames(std::function<void()> onClosed) {
    // The promotion calls back when closed, or at once when it has nothing to show; without the
    // manager the caller goes on at once too (a caller waiting for it must never wait forever).
    if (MoreGamesManager* m = MoreGamesManager::Existing()) {
        m->ShowMoregameFull(std::move(onClosed));
        return;
    }
    log::Info("more games: promotion requested (no more-games manager)");
    if (onClosed) onClosed();
}

void GameCoreServices::HideBanner() {
    // Hiding never creates a facade: without one there is no banner to hide.
    if (API::HasInstance()) {
        API::Instance()->HideBanner();
        return;
    }
    API::IsBannerShowing = false;
    log::Debug("banner: hide (no facade yet)");
}

void GameCoreServices::PlayMusic(const std::string& name) {
    if (AudioManager* m = AudioManager::Instance()) m->PlayMusic(name);
}

void GameCoreServices::PlaySound(const std::string& name) {
    if (AudioManager* m = AudioManager::Instance()) m->Shot(name);
}

void GameCoreServices::SetMasterVolume(float volume) {
    log::Debugf("ads: master audio volume {}", volume);
}

bool GameCoreServices::BackPressed() {
    return Input::BackPressed();
}

bool GameCoreServices::HasButton(GameObject& object) {
    return object.GetComponent<ui::Button>() != nullptr;
}

void GameCoreServices::PressButton(GameObject& object) {
    if (ui::Button* b = object.GetComponent<ui::Button>()) b->onClick.Invoke();
}

void GameCoreServices::OpenUrl(const std::string& url) {
    AllowedLinks::Open(url);
}

void GameCoreServices::ExitTransition(std::function<void()> onEnded) {
    if (onEnded) onEnded();
}

bool GameCoreServices::UseAIG() {
    return API::RecordOf(&API::ApiInfor).useAIG;
}

bool GameCoreServices::InternetAvailable() {
    return Network::AnyInterfaceUp();
}

}  // namespace ef::game
