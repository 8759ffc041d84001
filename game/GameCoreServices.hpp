#pragma once
// GameCoreServices: the game's answer to CoreServices, installed at start (InstallGame).
//
//   LogEvent            AnalyticsService::LogEvent (the durable queue)
//   HideBanner          API::HideBanner of the live facade; before there is one, no banner is
//                       up and only API::IsBannerShowing is cleared
//   PlayMusic, PlaySound  AudioManager::PlayMusic / Shot
//   OpenUrl             LinkOpener::Open (listed hosts only)
//   UseAIG              the live facade's app record, else the record's initial value
//   BackPressed         the engine's back key
//   HasButton, PressButton  the object's Button, its click
//   InternetAvailable   some network interface other than loopback is up
//   SplAdsShowed, ResetAppOpenTimer  the live AppOpenAdManager (a run that did not start on
//                       the splash has none: false, nothing)
//
// No part of the game provides these yet; they answer as the game has always behaved without
// them: SetMasterVolume a debug line (there is no master volume), ShowMoreGames the more-games
// promotion (MoreGamesManager; onClosed at once without one), ExitTransition ends at once.
#include "game/core/CoreServices.hpp"

namespace ef::game {

class GameCoreServices final : public CoreServices {
  public:
    void LogEvent(const std::string& name) override;
    bool SplAdsShowed() override;
    void ResetAppOpenTimer() override;
    void ShowMoreGames(std::function<void()> onClosed) override;
    void HideBanner() override;
    void PlayMusic(const std::string& name) override;
    void PlaySound(const std::string& name) override;
    void SetMasterVolume(float volume) override;
    bool BackPressed() override;
    bool HasButton(GameObject& object) override;
    void PressButton(GameObject& object) override;
    void OpenUrl(const std::string& url) override;
    void ExitTransition(std::function<void()> onEnded) override;
    bool UseAIG() override;
    bool InternetAvailable() override;
};

}  // namespace ef::game
