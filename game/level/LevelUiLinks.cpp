/*
 * Connects the level interface to services, level flow and characters through replaceable function
 * objects. The scene-backed defaults look their target up at the moment of the call and forward to
 * it, or fall back to a neutral result when there is none. The fly-in and home-screen defaults
 * need no scene object: they work through GameConfig and posted events. The links are static and
 * shared by the whole program, so a replacement stays in force until it is assigned again or Reset
 * runs.
 */
#include "game/level/LevelUiLinks.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/IceController.hpp"
#include "game/services/API.hpp"
#include "game/services/ToastMgr.hpp"

namespace ef::game {
namespace {

// The live T of the loaded scenes, without creating one.
template <typename T>
T* Find() {
    // Searched afresh on each call, so no pointer is kept that could dangle after a scene change.
    // The scene manager itself may be absent, which counts as nothing found.
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<T>(true) : nullptr;
}

// Both controllers are handed out as their common base, so the callers below need no branch per
// character. The result is null when the loaded scenes lack that controller.
PlayerController* Character(bool isFire) {
    if (isFire) return Find<FireController>();
    return Find<IceController>();
}

void DefaultShowReward(std::function<void(bool)> callback) {
    if (API* api = Find<API>()) {
        api->ShowReward(std::move(callback));
        // The callback has been moved into the facade by now. Falling through would test and call
        // a moved-from function and could answer the request a second time.
        return;
    }
    ef::log::Warning("Level interface: no services facade in the scene, so no rewarded video");
    // The refusal is delivered before this function returns, so a caller must be ready for its
    // callback to run inside the showReward call.
    if (callback) callback(false);
}

void DefaultShowFull(std::function<void(bool)> onClosed) {
    if (API* api = Find<API>()) {
        api->ShowFull(std::move(onClosed));
        return;
    }
    // The flow waiting for the advert to close must still continue, so the callback runs here too,
    // also before the call returns. Unlike a missing rewarded video, this case is not logged.
    if (onClosed) onClosed(false);
}

void DefaultShowBannerBottom() {
    if (API* api = Find<API>()) api->ShowBanner(BannerPosition::Bottom);
}

void DefaultVibrate(HapticTypes type) {
    if (API* api = Find<API>()) {
        api->Vibrate(type);
        return;
    }
    // Only this direct route tests the setting here; a call through the facade passes the type on
    // untested.
    if (GameConfig::UseVibrate()) Haptics::Play(type);
}

void DefaultToast(const std::string& message) {
    if (ToastMgr* toast = ToastMgr::Instance()) toast->Show(message);
}

void DefaultRevive() {
    if (GameManager* gm = Find<GameManager>()) gm->Revive();
}

void DefaultVictory(bool isSkip) {
    if (GameManager* gm = Find<GameManager>()) gm->Victory(isSkip);
}

void DefaultFindKey(bool isFire) {
    if (GameManager* gm = Find<GameManager>()) gm->FindKey(isFire);
}

bool DefaultIsWordComplete() {
    const GameManager* gm = Find<GameManager>();
    // The null test comes first, so a missing level flow reads as an incomplete word and gm is not
    // dereferenced.
    return gm && gm->IsWordComplete();
}

bool DefaultIsIdLetterCollected(int id) {
    const GameManager* gm = Find<GameManager>();
    return gm && gm->IsIdLetterCollected(id);
}

int DefaultCoinCollectOfLevel() {
    const GameManager* gm = Find<GameManager>();
    return gm ? gm->coinCollectOfLevel : 0;
}

void DefaultCheckMagnet(bool isFire) {
    if (PlayerController* c = Character(isFire)) c->CheckMagnet();
}

// The origin is also a possible real position, so a caller cannot tell from the result alone that
// the controller was missing.
ef::Vec3 DefaultRevivePoint(bool isFire) {
    const PlayerController* c = Character(isFire);
    return c ? c->RevivePoint() : ef::Vec3{};
}

bool DefaultHasKey(bool isFire) {
    const PlayerController* c = Character(isFire);
    return c && c->hasKey;
}

// Credits a reward without any animation. With 120 gold stored, Coin and 50 store 170. The new
// total is stored before the event is posted, so a listener that reads GameConfig sees it. A value
// outside the three kinds changes nothing and posts nothing.
void DefaultShowFlying(FlyingItemType type, int count) {
    switch (type) {
        case FlyingItemType::Coin:
            GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(count));
            EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
            break;
        case FlyingItemType::Heart:
            GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(count));
            // Hearts share the coin event; only the magnet time has an event of its own.
            EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
            break;
        case FlyingItemType::Magnet:
            GameConfig::SetMagnetTime(GameConfig::MagnetTime() + static_cast<float>(count));
            EventDispatcher::PostEvent(EventID::UpdateMagnetTime, nullptr);
            break;
    }
}

void DefaultSetHomeData() {
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
}

}  // namespace

// These objects are set up during static initialisation, whose order between source files is not
// fixed, so another file's static initialiser must not call a link.
std::function<void(std::function<void(bool)>)> LevelUiLinks::showReward = DefaultShowReward;
std::function<void(std::function<void(bool)>)> LevelUiLinks::showFull = DefaultShowFull;
std::function<void()> LevelUiLinks::showBannerBottom = DefaultShowBannerBottom;
std::function<void(HapticTypes)> LevelUiLinks::vibrate = DefaultVibrate;
std::function<void(const std::string&)> LevelUiLinks::toast = DefaultToast;
std::function<void()> LevelUiLinks::revive = DefaultRevive;
std::function<void(bool)> LevelUiLinks::victory = DefaultVictory;
std::function<void(bool)> LevelUiLinks::findKey = DefaultFindKey;
std::function<bool()> LevelUiLinks::isWordComplete = DefaultIsWordComplete;
std::function<bool(int)> LevelUiLinks::isIdLetterCollected = DefaultIsIdLetterCollected;
std::function<int()> LevelUiLinks::coinCollectOfLevel = DefaultCoinCollectOfLevel;
std::function<void(bool)> LevelUiLinks::checkMagnet = DefaultCheckMagnet;
std::function<ef::Vec3(bool)> LevelUiLinks::revivePoint = DefaultRevivePoint;
std::function<bool(bool)> LevelUiLinks::hasKey = DefaultHasKey;
std::function<void(FlyingItemType, int)> LevelUiLinks::showFlying = DefaultShowFlying;
std::function<void()> LevelUiLinks::setHomeData = DefaultSetHomeData;

void LevelUiLinks::Reset() {
    showReward = DefaultShowReward;
    showFull = DefaultShowFull;
    showBannerBottom = DefaultShowBannerBottom;
    vibrate = DefaultVibrate;
    toast = DefaultToast;
    revive = DefaultRevive;
    victory = DefaultVictory;
    findKey = DefaultFindKey;
    isWordComplete = DefaultIsWordComplete;
    isIdLetterCollected = DefaultIsIdLetterCollected;
    coinCollectOfLevel = DefaultCoinCollectOfLevel;
    checkMagnet = DefaultCheckMagnet;
    revivePoint = DefaultRevivePoint;
    hasKey = DefaultHasKey;
    showFlying = DefaultShowFlying;
    setHomeData = DefaultSetHomeData;
}

}  // namespace ef::game
