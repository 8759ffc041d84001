#include "game/core/CoreServices.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Network.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {
namespace {

void DefaultLogEvent(const std::string& name) {
    log::Infof("analytics: {}", name);
}
bool DefaultSplAdsShowed() {
    return false;
}
void DefaultShowMoreGames(std::function<void()>) {
    log::Info("more games: promotion requested (no provider)");
}
void DefaultHideBanner() {
    log::Info("banner: hide");
}
void DefaultPlayMusic(const std::string& name) {
    log::Infof("audio: music {}", name);
}
void DefaultPlaySound(const std::string& name) {
    log::Infof("audio: sound {}", name);
}
bool DefaultBackPressed() {
    return Input::BackPressed();
}
std::function<void()> DefaultButtonClickOf(GameObject& object) {
    log::Warningf("\"{}\" has no button whose click the back key could press", object.name);
    return {};
}
void DefaultOpenUrl(const std::string& url) {
    log::Infof("open url: {}", url);
}
void DefaultExitTransition(std::function<void()> onEnded) {
    if (onEnded) onEnded();
}
bool DefaultUseAIG() {
    return false;
}
bool DefaultInternetAvailable() {
    return Network::AnyInterfaceUp();
}

}  // namespace

std::function<void(const std::string&)> CoreServices::logEvent = DefaultLogEvent;
std::function<bool()> CoreServices::splAdsShowed = DefaultSplAdsShowed;
std::function<void(std::function<void()>)> CoreServices::showMoreGames = DefaultShowMoreGames;
std::function<void()> CoreServices::hideBanner = DefaultHideBanner;
std::function<void(const std::string&)> CoreServices::playMusic = DefaultPlayMusic;
std::function<void(const std::string&)> CoreServices::playSound = DefaultPlaySound;
std::function<bool()> CoreServices::backPressed = DefaultBackPressed;
std::function<std::function<void()>(GameObject&)> CoreServices::buttonClickOf =
    DefaultButtonClickOf;
std::function<void(const std::string&)> CoreServices::openUrl = DefaultOpenUrl;
std::function<void(std::function<void()>)> CoreServices::exitTransition = DefaultExitTransition;
std::function<bool()> CoreServices::useAIG = DefaultUseAIG;
std::function<bool()> CoreServices::internetAvailable = DefaultInternetAvailable;

void CoreServices::Reset() {
    logEvent = DefaultLogEvent;
    splAdsShowed = DefaultSplAdsShowed;
    showMoreGames = DefaultShowMoreGames;
    hideBanner = DefaultHideBanner;
    playMusic = DefaultPlayMusic;
    playSound = DefaultPlaySound;
    backPressed = DefaultBackPressed;
    buttonClickOf = DefaultButtonClickOf;
    openUrl = DefaultOpenUrl;
    exitTransition = DefaultExitTransition;
    useAIG = DefaultUseAIG;
    internetAvailable = DefaultInternetAvailable;
}

}  // namespace ef::game
