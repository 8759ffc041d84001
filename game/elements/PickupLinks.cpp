/*
 * Routes requests from pick-ups to the level manager, the interface and the services facade
 * through replaceable function objects. Each default looks its target up at the moment of the
 * call, so it follows scene changes and keeps no pointer. When the target is absent, a default
 * does nothing, logs a warning or returns a fallback value. The functions at the end work directly
 * on skeletons and collider tags, without the links.
 */
#include "game/elements/PickupLinks.hpp"

#include <vector>

#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kFireTag = "Player";
constexpr std::string_view kIceTag = "PlayerIce";

// The live T of the loaded scenes, without creating one.
template <typename T>
T* Find() {
    // Checking first means Instance() is not called when there is none. The scene search is the
    // fallback, and without a scene manager the result is null, which each caller has to handle.
    if (T::HasInstance()) return T::Instance();
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<T>(true) : nullptr;
}

void DefaultCollectCoin(int value) {
    if (GameManager* gm = Find<GameManager>()) {
        gm->CollectCoin(value);
        return;
    }
    // The value is not kept for later, so the warning is the only trace of the coin.
    ef::log::Warningf("Pick-ups: a coin of {} was taken in a scene without a GameManager", value);
}

void DefaultCollectLetterInGame(const LetterInGameInfo& info) {
    // Unlike a coin, a letter taken without a manager is dropped without a log line.
    if (GameManager* gm = Find<GameManager>()) gm->CollectLetterInGame(info);
}

void DefaultSetPosHeart(ef::Vec2 start) {
    if (GamePlayCanvasController* hud = Find<GamePlayCanvasController>()) hud->SetPosHeart(start);
}

void DefaultSetPosMagnet(ef::Vec2 start) {
    if (GamePlayCanvasController* hud = Find<GamePlayCanvasController>()) hud->SetPosMagnet(start);
}

void DefaultSetPosLetterInGame(int id, ef::Vec2 start, const std::string& letterSprite) {
    if (GamePlayCanvasController* hud = Find<GamePlayCanvasController>())
        hud->SetPosLetterInGame(id, start, letterSprite);
}

void DefaultResetControl() {
    if (GamePlayCanvasController* hud = Find<GamePlayCanvasController>()) hud->ResetControl();
}

void DefaultReleaseControls() {
    GamePlayCanvasController* hud = Find<GamePlayCanvasController>();
    // Two links can be missing here, the interface and its controls reference; either one ends the
    // call quietly.
    if (OnScreenControlsLink* controls = hud ? hud->controlinkings.Get() : nullptr) controls->ResetAll();
}

void DefaultShowReward(std::function<void(bool)> callback) {
    if (API* api = Find<API>()) {
        // The callback is moved away here, so this branch has to return before the fallback below
        // uses it.
        api->ShowReward(std::move(callback));
        return;
    }
    ef::log::Warning("Pick-ups: no services facade in the scene, so no rewarded video");
    // Answering false at once keeps a pick-up that waits for the outcome from waiting forever. An
    // empty callback is allowed.
    if (callback) callback(false);
}

void DefaultVibrate(HapticTypes type) {
    if (API* api = Find<API>()) {
        api->Vibrate(type);
        return;
    }
    // The player's vibration setting is tested here only on the path without a facade.
    if (GameConfig::UseVibrate()) Haptics::Play(type);
}

GameRemote DefaultGameRemote() {
    // Returns a copy, so a caller sees the values as they were at the call and has to ask again
    // for newer ones.
    if (const API* api = Find<API>()) return api->gameRemote;
    return GameRemote{};
}

bool DefaultIsShowWordPopup() {
    if (const API* api = Find<API>()) return api->showPopupTest.IsShowWordPopup;
    // A default-constructed record supplies the fallback, so it stays in step with the initial
    // value declared in that type.
    return ShowPopupTest{}.IsShowWordPopup;
}

}  // namespace

// These are mutable and shared by the whole program: a replacement affects every pick-up until it
// is replaced again or Reset runs.
std::function<void(int)> PickupLinks::collectCoin = DefaultCollectCoin;
std::function<void(const LetterInGameInfo&)> PickupLinks::collectLetterInGame =
    DefaultCollectLetterInGame;
std::function<void(ef::Vec2)> PickupLinks::setPosHeart = DefaultSetPosHeart;
std::function<void(ef::Vec2)> PickupLinks::setPosMagnet = DefaultSetPosMagnet;
std::function<void(int, ef::Vec2, const std::string&)> PickupLinks::setPosLetterInGame =
    DefaultSetPosLetterInGame;
std::function<void()> PickupLinks::resetControl = DefaultResetControl;
std::function<void()> PickupLinks::releaseControls = DefaultReleaseControls;
// Drops the reward callback and answers false, which tells the pick-up to ask for the video
// itself.
std::function<bool(AdPromptItemType, int, std::function<void()>)> PickupLinks::showAdsPrompt =
    [](AdPromptItemType, int, std::function<void()>) { return false; };
std::function<void(std::function<void(bool)>)> PickupLinks::showReward = DefaultShowReward;
std::function<void(HapticTypes)> PickupLinks::vibrate = DefaultVibrate;
std::function<GameRemote()> PickupLinks::gameRemote = DefaultGameRemote;
std::function<bool()> PickupLinks::isShowWordPopup = DefaultIsShowWordPopup;

void PickupLinks::Reset() {
    collectCoin = DefaultCollectCoin;
    collectLetterInGame = DefaultCollectLetterInGame;
    setPosHeart = DefaultSetPosHeart;
    setPosMagnet = DefaultSetPosMagnet;
    setPosLetterInGame = DefaultSetPosLetterInGame;
    resetControl = DefaultResetControl;
    releaseControls = DefaultReleaseControls;
    showAdsPrompt = [](AdPromptItemType, int, std::function<void()>) { return false; };
    showReward = DefaultShowReward;
    vibrate = DefaultVibrate;
    gameRemote = DefaultGameRemote;
    isShowWordPopup = DefaultIsShowWordPopup;
}

void PlayItemAnimation(ef::Skeleton2D* skeleton, std::string_view name) {
    if (!skeleton) return;
    // Track 0 can only be set once the data is there. Before that, the name and the loop flag are
    // stored as the starting animation, and a later call before loading replaces an earlier one.
    if (skeleton->data()) {
        skeleton->SetAnimation(0, name, true);
        return;
    }
    skeleton->initialAnimation = std::string(name);
    skeleton->loop = true;
}

// Compares the tag of the collider's own object, so a collider on a differently tagged child does
// not count.
bool IsCharacter(const ef::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    return tag == kFireTag || tag == kIceTag;
}

// False means either the ice character or no character at all, so test IsCharacter first when that
// difference matters.
bool IsFireCharacter(const ef::Collider2D& other) {
    return other.gameObject().tag == kFireTag;
}

}  // namespace ef::game
