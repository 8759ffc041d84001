#pragma once
// LevelUiLinks: what the level interface (GamePlayCanvasController, VictoryPopup,
// WordCompletedController and their companions) asks of the parts around it — the services
// facade, the level flow, the two characters, the reward fly-in and the home screen. Each is a
// plain function object whose default reaches the real part when the loaded scenes hold one
// and otherwise does the safe thing named below; tests install stand-ins and call Reset().
//
// No default creates a missing manager: a scene without the services facade has no ads (a
// rewarded video answers false, an interstitial closes at once), a scene without the level
// flow revives and wins nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "game/services/Haptics.hpp"

namespace ef::game {

// Kind of a reward flying into the top bar.
enum class FlyingItemType : int32_t { Heart = 0, Coin = 1, Magnet = 2 };

struct LevelUiLinks {
    // --- the services facade (API) -----------------------------------------------------------
    // A rewarded video; the callback receives true exactly when the reward was earned.
    // Default: API.ShowReward, or false at once without a facade.
    static std::function<void(std::function<void(bool)> callback)> showReward;
    // An interstitial; onClosed runs when it has closed (true) or none was shown (false).
    // Default: API.ShowFull, or onClosed(false) at once without a facade.
    static std::function<void(std::function<void(bool)> onClosed)> showFull;
    // The banner at the bottom of the screen. Default: API.ShowBanner(Bottom), else nothing.
    static std::function<void()> showBannerBottom;
    // Haptic feedback (played only while "UseVibrate" is on). Default: API.Vibrate, else the
    // haptics kit directly under the same setting.
    static std::function<void(HapticTypes type)> vibrate;
    // A one-line toast. Default: ToastMgr.Show.
    static std::function<void(const std::string& message)> toast;

    // --- the level flow (GameManager) ----------------------------------------------------------
    // Brings the dead characters back (GameManager.Revive). Default: the level's GameManager.
    static std::function<void()> revive;
    // The delayed victory without the door sequence (GameManager.Victory). Default: the
    // level's GameManager; without one, nothing.
    static std::function<void(bool isSkip)> victory;
    // Shows the interface's key of the character (GameManager.FindKey).
    static std::function<void(bool isFire)> findKey;
    // Whether the hidden word is complete (GameManager.IsWordComplete). Default: false.
    static std::function<bool()> isWordComplete;
    // Whether the level holds the letter at this position of the word. Default: false.
    static std::function<bool(int id)> isIdLetterCollected;
    // Coins collected in this level (GameManager.coinCollectOfLevel). Default: 0.
    static std::function<int()> coinCollectOfLevel;

    // --- the two characters (FireController, IceController) ------------------------------------
    // The character shows or hides its magnet ring by the level's magnet time (CheckMagnet).
    // Default: the scene's controller of that character, if any.
    static std::function<void(bool isFire)> checkMagnet;
    // Where a revive puts the character (its checkpoint, else its last safe point). Default:
    // the controller's RevivePoint, or the origin without one.
    static std::function<ef::Vec3(bool isFire)> revivePoint;
    // Whether the character holds its key (hasKey). Default: the controller's, false without.
    static std::function<bool(bool isFire)> hasKey;

    // --- the reward fly-in and the home screen --------------------------------------------------
    // Coins or hearts fly into the top bar and are credited as they land (AddingItemsAds /
    // AddItemEffectManager). Default, while no fly-in is in the scene: the amount is credited
    // at once ("Gold", "Heart" or "MagnetTime") and UpdateCoin or UpdateMagnetTime is posted.
    static std::function<void(FlyingItemType type, int count)> showFlying;
    // The home screen refreshes its counters and buttons (MainMenuManager.SetHomeData).
    // Default: UpdateCoin is posted, which every read-out follows.
    static std::function<void()> setHomeData;

    // Puts every link back to its default.
    static void Reset();
};

}  // namespace ef::game
