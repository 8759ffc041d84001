#pragma once
// AppOpenAdManager: the app-open ad, shown as soon as the first one has loaded (the app's start)
// and whenever the app comes back to the foreground. It lives on the facade's object, which
// GameApp gives it only when the run starts on the splash, as the app does.
//
// An ad is shown only when it is loaded, less than 4 hours old, and more than 20 seconds of
// scaled game time have passed since the last ad activity (any ad: the mediation wrapper calls
// ResetTimeShowAds on every full-screen display, hide and show request). While the ad is on
// screen the game is paused; dismissing it puts back the time scale it found, so a game paused
// under the pause or revive page stays paused.
//
// The provider is the mediation wrapper's AdNetwork (its app-open part); the manager starts
// once the wrapper reports the network initialized. A failed load is retried after 60 real
// seconds. On the development host every ad is an immediate fake result: nothing is shown.
#include <optional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/AdNetwork.hpp"

namespace ef::game {

class AppOpenAdManager final : public SceneSingleton<AppOpenAdManager>, public AppOpenAdListener {
    EF_COMPONENT(AppOpenAdManager)
  public:
    static constexpr EpochSeconds kMaxAdAgeSeconds = 4 * 3600;
    static constexpr double kSpacingSeconds = 20;   // scaled game seconds after any ad
    static constexpr float kLoadRetrySeconds = 60;  // real seconds
    static constexpr const char* kImpressionEvent = "AppOpen_Impression";

    std::string AD_UNIT_ID;  // services.json ads.appOpenID, read at Awake
    bool ad = false;         // an app-open ad is loaded
    bool isShowingAd = false;
    bool canShowFirstTime = true;
    bool splAdsShowed = false;
    double timeInterval = -30;  // scaled game seconds of the last ad activity
    EpochSeconds loadTime = 0;  // UTC, when `ad` was loaded

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The provider: the mediation wrapper's network, once the wrapper reports it initialized;
    // nullptr before, and once the facade has gone.
    AdNetwork* network() const;

    void LoadAd();
    bool IsAdAvailable() const;
    // Whether the loaded ad (if any) is past its 4 hours.
    bool IsAdExpired() const;
    void ShowAdIfAvailable();
    void ResetTimeShowAds();

    void OnAppOpenLoaded() override;
    void OnAppOpenLoadFailed(const std::string& reason) override;
    void OnAppOpenPresented() override;
    void OnAppOpenDismissed() override;
    void OnAppOpenFailedToPresent(const std::string& reason) override;
    void OnAppOpenImpression() override;
    void OnAppOpenPaid(const std::string& currency, double value) override;

  private:
    bool started_ = false;
    bool loading_ = false;
    std::optional<float> pausedTimeScale_;  // the time scale found when the ad was presented
    RoutineHandle retry_;
    ef::Ref<AdMediationManager> mediation_;
};

}  // namespace ef::game
