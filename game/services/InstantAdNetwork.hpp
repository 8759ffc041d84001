#pragma once
// InstantAdNetwork: the test provider. Every request is answered inside the call (loads load,
// shows display and close at once), unless a test asks for a failure or holds the ad on screen.
// It records each call as a line of text ("ShowBanner 0123456789abcdef") for assertions.
#include <string>
#include <vector>

#include "game/services/AdNetwork.hpp"

namespace ef::game {

class InstantAdNetwork final : public AdNetwork {
  public:
    // --- what the next requests do
    int failLoads = 0;             // this many coming loads (any format) fail
    int failDisplays = 0;          // this many coming shows fail to display
    bool earnReward = true;        // a shown rewarded ad earns its reward before it closes
    bool holdOnScreen = false;     // a shown ad stays up until Close() (or Reward())
    bool initializeAtOnce = true;  // false: Initialize waits for FinishInitialize()

    // --- what happened
    std::vector<std::string> calls;
    bool muted = false;
    bool ageRestricted = false;
    std::string sdkKey;
    bool bannerVisible = false;
    AdViewPosition bannerPosition = AdViewPosition::TopCenter;
    int bannersCreated = 0;

    const char* Name() const override { return "instant"; }
    void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& key) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetMuted(bool m) override;
    void Initialize() override;
    void FinishInitialize();

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void SetAppOpenListener(AppOpenAdListener* listener) override { appOpenListener_ = listener; }
    void LoadAppOpenAd(const std::string& adUnitId, bool landscape) override;
    void ShowAppOpenAd() override;

    // For an ad held on screen: the player taps it, earns the reward, or closes it.
    void Click();
    void Reward();
    void Close();
    bool showing() const { return showing_; }
    // The app-open ad held on screen is dismissed.
    void CloseAppOpen();
    bool showingAppOpen() const { return showingAppOpen_; }

  private:
    bool FailLoad();
    AdInfo Info(const std::string& adUnitId, const char* format) const;

    AdNetworkListener* listener_ = nullptr;
    AppOpenAdListener* appOpenListener_ = nullptr;
    bool appOpenLoaded_ = false;
    bool showingAppOpen_ = false;
    bool bannerLoaded_ = false;
    bool bannerPaid_ = false;  // the loaded banner has reported its revenue
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    bool showing_ = false;
    bool showingRewarded_ = false;
    bool rewardGiven_ = false;
    std::string showingUnit_;
};

}  // namespace ef::game
