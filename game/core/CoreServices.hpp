#pragma once
// CoreServices: what the core runtime, and every part of the game built on it, asks of the
// parts that sit above the core (analytics, ads, cross-promotion, audio) and of platform pieces
// the core does not own (the back key, a button's click, links, the camera kit's exit
// transition, reachability).
//
// One object answers all of it. The game installs its own at start (GameCoreServices in
// game/GameCoreServices.hpp, through InstallGame in game/GameStart.hpp); a test installs a test
// implementation (InstalledTarget). There is no built-in answer: using CoreServices with nothing
// installed is a programmer mistake, reported with this interface's name, and the program
// stops; the game's start checks for a target before the first scene loads.
#include <functional>
#include <string>

#include "game/core/InstalledTarget.hpp"

namespace ef {
class GameObject;
}

namespace ef::game {

class CoreServices : public InstalledTarget<CoreServices> {
  public:
    static constexpr const char* kInterfaceName = "CoreServices";

    virtual ~CoreServices() = default;

    // Analytics event by name ("StartSPL").
    virtual void LogEvent(const std::string& name) = 0;
    // Whether the app-open ad was shown on the splash.
    virtual bool SplAdsShowed() = 0;
    // Restarts the app-open ad's spacing, so no app-open ad follows a full-screen ad.
    virtual void ResetAppOpenTimer() = 0;
    // The full-screen more-games promotion; `onClosed` runs when it is dismissed.
    virtual void ShowMoreGames(std::function<void()> onClosed) = 0;
    // Hides the banner ad.
    virtual void HideBanner() = 0;
    // Music track and sound effect by name.
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void PlaySound(const std::string& name) = 0;
    // The game's master audio volume, 0 to 1 (0 while an interstitial plays, then 1).
    virtual void SetMasterVolume(float volume) = 0;
    // The back key went down this frame.
    virtual bool BackPressed() = 0;
    // Whether `object` has a button; pressing it runs the button's click handlers (nothing
    // without a button).
    virtual bool HasButton(GameObject& object) = 0;
    virtual void PressButton(GameObject& object) = 0;
    // Opens a link with the platform's opener.
    virtual void OpenUrl(const std::string& url) = 0;
    // The camera kit's exit transition; `onEnded` runs when it has ended.
    virtual void ExitTransition(std::function<void()> onEnded) = 0;
    // The remote app record's `useAIG` (in-game ad placements allowed).
    virtual bool UseAIG() = 0;
    // Network reachability.
    virtual bool InternetAvailable() = 0;
};

}  // namespace ef::game
