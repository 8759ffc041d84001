#pragma once
// AdMediationManager: the game's wrapper over the ad-mediation service (an AdNetwork). It loads
// and shows the banner, the interstitial and the rewarded video, retries failed loads, mutes the
// game while an interstitial plays and reports ad revenue, clicks and impressions to analytics.
// It lives on the facade's object; the facade starts it with Init(ApiInfor) once the remote
// records are read.
//
// One flow of each full-screen kind at a time: while a rewarded video is being prepared or
// shown, a new ShowAdsReward only takes over the completion (the newest caller is answered, and
// only once); while an interstitial is, a new ShowAdsInterstitial is answered false at once.
//
// Through CoreServices it restarts the app-open ad's spacing after every full-screen ad
// (ResetAppOpenTimer) and sets the game's master volume (0 while an interstitial plays, then 1).
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.hpp"
#include "game/services/AdNetwork.hpp"
#include "game/services/RemoteRecords.hpp"

namespace ef::game {

// Where the facade asks for the banner. Every value above BottomRight is placed bottom centre.
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class AdMediationManager final : public ef::Component, public AdNetworkListener {
    EF_COMPONENT(AdMediationManager)
  public:
    // Ad-unit ids and SDK key: build settings (services.json "ads"), read at Awake.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    std::string sdkKey;

    game::AppInfo mApiInfor;
    std::function<void(bool)> mInterstitialAdCallback;
    std::function<void(bool)> mRewardedAdCallback;
    BannerPosition mBannerPosition = BannerPosition::Top;
    std::string isAdaptiveBanner = "false";
    float _lastTimeShowInterstitial = 0;  // scaled game seconds
    bool startAds = false;
    // Scaled game seconds when the last rewarded video closed; none yet: negative. The player
    // has just sat through an ad, so an interstitial waits the same interval after it as after
    // another interstitial (the first request after start included).
    float lastTimeRewardedClosed = -1;
    int retryAttempt = 0;
    bool mHaveRewarded = false;

    // Seconds before the next interstitial load after `attempt` consecutive failures:
    // 2, 4, 8, 16, 32, 64, then 64.
    static float RetryDelaySeconds(int attempt);
    static AdViewPosition ServicePosition(BannerPosition position);

    void Awake() override;
    void Update() override;

    // The provider; by default the one services.json names, made at Init. Set it before Init.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork* network() const { return network_.get(); }
    bool sdkInitialized() const { return sdkReady_; }
    bool rewardedInProgress() const { return rewardedInProgress_; }
    bool interstitialInProgress() const { return interstitialInProgress_; }

    // --- used by the facade
    void Init(const game::AppInfo& appRecord);
    void ShowAdsBanner(BannerPosition position);
    void HideAdsBanner();
    void ShowAdsInterstitial(std::function<void(bool)> onClosed);
    bool IsRewardAdAvailable() const;
    void ShowAdsReward(std::function<void(bool)> callback);

    // --- internal steps
    void LoadAds();
    void LoadInterstitial();
    void LoadRewardVideoAds();
    void SetBannerPosition(BannerPosition position);
    bool CanShowFull();
    bool IsInterstitialAdAvailable();

    // --- notifications of the service
    void OnSdkInitialized() override;
    void OnBannerLoaded(const AdInfo& info) override;
    void OnBannerLoadFailed(const std::string& adUnitId, const std::string& error) override;
    void OnBannerClicked(const AdInfo& info) override;
    void OnBannerRevenuePaid(const AdInfo& info) override;
    void OnInterstitialLoaded(const AdInfo& info) override;
    void OnInterstitialLoadFailed(const std::string& adUnitId, const std::string& error) override;
    void OnInterstitialDisplayed(const AdInfo& info) override;
    void OnInterstitialDisplayFailed(const AdInfo& info, const std::string& error) override;
    void OnInterstitialClicked(const AdInfo& info) override;
    void OnInterstitialHidden(const AdInfo& info) override;
    void OnInterstitialRevenuePaid(const AdInfo& info) override;
    void OnRewardedLoaded(const AdInfo& info) override;
    void OnRewardedLoadFailed(const std::string& adUnitId, const std::string& error) override;
    void OnRewardedDisplayed(const AdInfo& info) override;
    void OnRewardedDisplayFailed(const AdInfo& info, const std::string& error) override;
    void OnRewardedClicked(const AdInfo& info) override;
    void OnRewardedHidden(const AdInfo& info) override;
    void OnRewardedReceivedReward(const AdInfo& info) override;
    void OnRewardedRevenuePaid(const AdInfo& info) override;

    ~AdMediationManager() override;

  private:
    void RevenuePaid(const AdInfo& info);
    // Runs `then` after the facade's loading overlay.
    void AfterLoading(std::function<void()> then);

    std::unique_ptr<AdNetwork> network_;
    bool sdkReady_ = false;
    bool rewardedInProgress_ = false;
    bool interstitialInProgress_ = false;
    bool reloadRewarded_ = false;  // a failed rewarded load is retried on the next frame
    RoutineHandle retry_;
};

}  // namespace ef::game
