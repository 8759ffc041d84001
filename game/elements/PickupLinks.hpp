#pragma once
// PickupLinks: what the pick-ups (CoinItem, HeartInGame, MagnetItem, SkinInGame,
// LetterInGameController) ask of the parts of a level around them — the level flow
// (GameManager), the level interface (GamePlayCanvasController and its OnScreenControlsLink), the ad
// prompt popup (AdsMessagePanel) and the services facade (API). Each is a plain function object
// whose default reaches the real part when the loaded scenes hold it, found and never created,
// and otherwise does the safe thing named below; tests install stand-ins and call Reset().
//
// The ad prompt popup installs its own link when it comes up:
//   showAdsPrompt -> AdsMessagePanel::ShowAds(itemType, id, onReward), answering true
// Positions are world positions of the item.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/Haptics.hpp"
#include "game/services/RemoteRecords.hpp"

namespace ef {
class Collider2D;
class Skeleton2D;
}  // namespace ef

namespace ef::game {

// What the ad prompt popup offers.
enum class AdPromptItemType : int32_t { Skin = 0, Heart = 1, Magnet = 2 };

struct PickupLinks {
    // --- the level flow ------------------------------------------------------------------------
    // GameManager.CollectCoin. Default: the level's manager; without one the coin is lost.
    static std::function<void(int value)> collectCoin;
    // GameManager.CollectLetterInGame. Default: the level's manager, else nothing.
    static std::function<void(const LetterInGameInfo& info)> collectLetterInGame;

    // --- the level interface -------------------------------------------------------------------
    // The item's copy flies to the interface (SetPosHeart, SetPosMagnet, SetPosLetterInGame).
    // Without an interface nothing flies: the lasting reward has been written by the pick-up
    // already (the magnet time then starts counting in the next level).
    static std::function<void(ef::Vec2 start)> setPosHeart;
    static std::function<void(ef::Vec2 start)> setPosMagnet;
    static std::function<void(int id, ef::Vec2 start, const std::string& letterSprite)>
        setPosLetterInGame;
    // Lets go of every on-screen control a finger holds, through the interface
    // (GamePlayCanvasController.ResetControl) or directly on its controls
    // (OnScreenControlsLink.ResetAll of its controlinkings). Without an interface there are no
    // on-screen controls to release.
    static std::function<void()> resetControl;
    static std::function<void()> releaseControls;

    // --- the ad prompt popup -------------------------------------------------------------------
    // Opens the prompt for the item; `onReward` runs once its video has been watched. Answers
    // false when no prompt could open, and the pick-up then asks for the video directly.
    // Default: false.
    static std::function<bool(AdPromptItemType type, int id, std::function<void()> onReward)> showAdsPrompt;

    // --- the services facade -------------------------------------------------------------------
    // A rewarded video; the callback receives true exactly when the reward was earned.
    // Default: API.ShowReward, or false at once without a facade.
    static std::function<void(std::function<void(bool)> callback)> showReward;
    // Haptic feedback. Default: API.Vibrate, else the haptics kit under "UseVibrate".
    static std::function<void(HapticTypes type)> vibrate;
    // The live remote game record (MagnetTime, UseAdsInGameMessage). Default: the facade's
    // live record, or the record's initial values without a facade.
    static std::function<GameRemote()> gameRemote;
    // ShowPopupTest.IsShowWordPopup: the hidden word's letters are placed in levels. Default:
    // the facade's live record, or its initial value without one.
    static std::function<bool()> isShowWordPopup;

    // Puts every link back to its default.
    static void Reset();
};

// Plays a looping animation of an item's skeleton on track 0; a skeleton not loaded yet plays
// it as soon as it loads. Nothing without a skeleton.
void PlayItemAnimation(ef::Skeleton2D* skeleton, std::string_view name);

// The collider is one of the two characters ("Player" or "PlayerIce").
bool IsCharacter(const ef::Collider2D& other);
// The collider is the fire character ("Player").
bool IsFireCharacter(const ef::Collider2D& other);

}  // namespace ef::game
