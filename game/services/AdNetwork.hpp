#pragma once
// AdNetwork: what the mediation wrapper (AdMediationManager) needs from an ad-mediation
// service, and AdNetworkListener, the notifications it sends back. Providers: HouseAdNetwork
// (the default: our own house ads on the canvas) and InstantAdNetwork (tests: answers at once).
//
// A provider sends notifications in the order a real network does:
//   load:  Loaded, or LoadFailed
//   show:  Displayed, RevenuePaid, [Clicked], [ReceivedReward (rewarded only)], Hidden
//          or DisplayFailed (nothing else follows)
//   banner: Loaded (or LoadFailed) after creation, RevenuePaid once it is on screen; Clicked on
//           a tap.
// Notifications may come from inside the call that caused them or from a later Update.
#include <string>

namespace ef::game {

// Where the service puts a banner.
enum class AdViewPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight };

// What a notification says about the ad it concerns.
struct AdInfo {
    std::string adUnitId;
    std::string format;       // "BANNER", "INTER", "REWARDED"
    std::string networkName;  // the network that served it
    double revenue = 0;       // US dollars
};

class AdNetworkListener {
  public:
    virtual ~AdNetworkListener() = default;
    virtual void OnSdkInitialized() {}

    virtual void OnBannerLoaded(const AdInfo&) {}
    virtual void OnBannerLoadFailed(const std::string& /*adUnitId*/, const std::string& /*error*/) {
    }
    virtual void OnBannerClicked(const AdInfo&) {}
    virtual void OnBannerRevenuePaid(const AdInfo&) {}

    virtual void OnInterstitialLoaded(const AdInfo&) {}
    virtual void OnInterstitialLoadFailed(const std::string& /*adUnitId*/,
                                          const std::string& /*error*/) {}
    virtual void OnInterstitialDisplayed(const AdInfo&) {}
    virtual void OnInterstitialDisplayFailed(const AdInfo&, const std::string& /*error*/) {}
    virtual void OnInterstitialClicked(const AdInfo&) {}
    virtual void OnInterstitialHidden(const AdInfo&) {}
    virtual void OnInterstitialRevenuePaid(const AdInfo&) {}

    virtual void OnRewardedLoaded(const AdInfo&) {}
    virtual void OnRewardedLoadFailed(const std::string& /*adUnitId*/,
                                      const std::string& /*error*/) {}
    virtual void OnRewardedDisplayed(const AdInfo&) {}
    virtual void OnRewardedDisplayFailed(const AdInfo&, const std::string& /*error*/) {}
    virtual void OnRewardedClicked(const AdInfo&) {}
    virtual void OnRewardedHidden(const AdInfo&) {}
    virtual void OnRewardedReceivedReward(const AdInfo&) {}
    virtual void OnRewardedRevenuePaid(const AdInfo&) {}
};

// The app-open ad (shown when the app starts or comes back to the foreground) comes from the
// same provider but answers its own listener, in this order:
//   load:  AppOpenLoaded, or AppOpenLoadFailed
//   show:  AppOpenPresented, AppOpenImpression, AppOpenPaid, AppOpenDismissed
//          or AppOpenFailedToPresent (nothing else follows)
class AppOpenAdListener {
  public:
    virtual ~AppOpenAdListener() = default;
    virtual void OnAppOpenLoaded() {}
    virtual void OnAppOpenLoadFailed(const std::string& /*reason*/) {}
    virtual void OnAppOpenPresented() {}
    virtual void OnAppOpenDismissed() {}
    virtual void OnAppOpenFailedToPresent(const std::string& /*reason*/) {}
    virtual void OnAppOpenImpression() {}
    virtual void OnAppOpenPaid(const std::string& /*currency*/, double /*value*/) {}
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual const char* Name() const = 0;

    // Not owned; must outlive the network or be reset to nullptr.
    virtual void SetListener(AdNetworkListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Answers with OnSdkInitialized.
    virtual void Initialize() = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // App-open ads. Not owned; must outlive the network or be reset to nullptr.
    virtual void SetAppOpenListener(AppOpenAdListener* listener) = 0;
    // A new load replaces the loaded app-open ad; `landscape` is the orientation asked for.
    virtual void LoadAppOpenAd(const std::string& adUnitId, bool landscape) = 0;
    // Shows the loaded app-open ad (used up by showing; without one: AppOpenFailedToPresent).
    virtual void ShowAppOpenAd() = 0;

    // Advances the provider's own timers; the wrapper calls it once per frame with the frame's
    // real (unscaled) seconds, so ads run while the game is paused.
    virtual void Update(float /*realSeconds*/) {}
};

}  // namespace ef::game
