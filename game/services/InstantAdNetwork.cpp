/*
 * Answers ad requests by calling the listener from inside the request, so a caller can see an ad
 * load, show and close before its call returns. A load sets the flag of its format, a successful
 * show spends it, and Close or CloseAppOpen ends the time on screen. The failure counters are
 * shared by the formats and go down one request at a time. State changes before the listener hears
 * of it, because a listener may call straight back in. Without a listener, requests are recorded
 * but get no answer.
 */
#include "game/services/InstantAdNetwork.hpp"

namespace ef::game {

AdInfo InstantAdNetwork::Info(const std::string& adUnitId, const char* format) const {
    return AdInfo{adUnitId, format, "instant", 0.0};
}

// Spends one injected failure and says whether this load must fail. Banner, interstitial, rewarded
// and app-open loads share the counter: with failLoads = 2, an interstitial load and then a banner
// fail, and the third load succeeds. A load made without a listener returns before this and uses
// up nothing.
bool InstantAdNetwork::FailLoad() {
    if (failLoads <= 0) return false;
    --failLoads;
    return true;
}

void InstantAdNetwork::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("SetSdkKey");
}
void InstantAdNetwork::SetIsAgeRestrictedUser(bool restricted) {
    ageRestricted = restricted;
    calls.push_back(restricted ? "SetIsAgeRestrictedUser true" : "SetIsAgeRestrictedUser false");
}
void InstantAdNetwork::SetMuted(bool m) {
    muted = m;
    calls.push_back(m ? "SetMuted true" : "SetMuted false");
}
void InstantAdNetwork::Initialize() {
    calls.push_back("Initialize");
    if (initializeAtOnce) FinishInitialize();
}
// With initializeAtOnce false the listener hears nothing until this is called, so a test can act
// in between.
void InstantAdNetwork::FinishInitialize() {
    if (listener_) listener_->OnSdkInitialized();
}

void InstantAdNetwork::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    calls.push_back("CreateBanner " + adUnitId);
    bannerPosition = position;
    ++bannersCreated;
    // A new banner starts unloaded, so after a failed load ShowBanner reports no revenue even if
    // the previous banner had loaded.
    bannerLoaded_ = false;
    if (!listener_) return;
    if (FailLoad()) {
        listener_->OnBannerLoadFailed(adUnitId, "injected failure");
        return;
    }
    bannerLoaded_ = true;
    // Cleared before the callback: a listener may show the banner from inside OnBannerLoaded, and
    // that show has to report revenue.
    bannerPaid_ = false;
    listener_->OnBannerLoaded(Info(adUnitId, "BANNER"));
}
void InstantAdNetwork::ShowBanner(const std::string& adUnitId) {
    calls.push_back("ShowBanner " + adUnitId);
    bannerVisible = true;
    // Revenue is reported on the first show of a loaded banner. Hiding and showing it again
    // reports nothing until CreateBanner loads another.
    if (listener_ && bannerLoaded_ && !bannerPaid_) {
        bannerPaid_ = true;
        listener_->OnBannerRevenuePaid(Info(adUnitId, "BANNER"));
    }
}
void InstantAdNetwork::HideBanner(const std::string& adUnitId) {
    calls.push_back("HideBanner " + adUnitId);
    bannerVisible = false;
}
void InstantAdNetwork::UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) {
    calls.push_back("UpdateBannerPosition " + adUnitId);
    bannerPosition = position;
}
void InstantAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) {
    calls.push_back("SetBannerExtraParameter " + adUnitId + " " + key + "=" + value);
}

void InstantAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    calls.push_back("LoadInterstitial " + adUnitId);
    if (!listener_) return;
    if (FailLoad()) {
        // A failed reload also drops an interstitial that was loaded earlier.
        interstitialLoaded_ = false;
        listener_->OnInterstitialLoadFailed(adUnitId, "injected failure");
        return;
    }
    interstitialLoaded_ = true;
    listener_->OnInterstitialLoaded(Info(adUnitId, "INTER"));
}
bool InstantAdNetwork::IsInterstitialReady(const std::string&) const {
    // The unit id is ignored: one flag serves them all, and an interstitial or rewarded ad on
    // screen makes the answer false.
    return interstitialLoaded_ && !showing_;
}
void InstantAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    calls.push_back("ShowInterstitial " + adUnitId);
    if (!listener_) return;
    // An injected failure leaves the loaded ad in place. With failDisplays = 1 and an ad loaded,
    // the first show fails and takes the counter to 0, and the second displays that same ad. A
    // show that would have failed anyway uses up one as well.
    if (!interstitialLoaded_ || showing_ || failDisplays > 0) {
        if (failDisplays > 0) --failDisplays;
        listener_->OnInterstitialDisplayFailed(Info(adUnitId, "INTER"), "not ready");
        return;
    }
    // Spent before the callbacks, so a listener can load the next ad from inside them without this
    // show wiping it out.
    interstitialLoaded_ = false;
    showing_ = true;
    showingRewarded_ = false;
    showingUnit_ = adUnitId;
    listener_->OnInterstitialDisplayed(Info(adUnitId, "INTER"));
    listener_->OnInterstitialRevenuePaid(Info(adUnitId, "INTER"));
    if (!holdOnScreen) Close();
}

void InstantAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    calls.push_back("LoadRewardedAd " + adUnitId);
    if (!listener_) return;
    if (FailLoad()) {
        rewardedLoaded_ = false;
        listener_->OnRewardedLoadFailed(adUnitId, "injected failure");
        return;
    }
    rewardedLoaded_ = true;
    listener_->OnRewardedLoaded(Info(adUnitId, "REWARDED"));
}
bool InstantAdNetwork::IsRewardedAdReady(const std::string&) const {
    return rewardedLoaded_ && !showing_;
}
void InstantAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    calls.push_back("ShowRewardedAd " + adUnitId);
    if (!listener_) return;
    if (!rewardedLoaded_ || showing_ || failDisplays > 0) {
        if (failDisplays > 0) --failDisplays;
        listener_->OnRewardedDisplayFailed(Info(adUnitId, "REWARDED"), "not ready");
        return;
    }
    rewardedLoaded_ = false;
    showing_ = true;
    showingRewarded_ = true;
    rewardGiven_ = false;
    showingUnit_ = adUnitId;
    listener_->OnRewardedDisplayed(Info(adUnitId, "REWARDED"));
    listener_->OnRewardedRevenuePaid(Info(adUnitId, "REWARDED"));
    // A held ad earns nothing by itself; Reward and Close are then called from outside.
    if (holdOnScreen) return;
    // The reward has to come before Close, because Reward does nothing once showing_ is false.
    if (earnReward) Reward();
    Close();
}

void InstantAdNetwork::Click() {
    if (!showing_ || !listener_) return;
    if (showingRewarded_)
        listener_->OnRewardedClicked(Info(showingUnit_, "REWARDED"));
    else
        listener_->OnInterstitialClicked(Info(showingUnit_, "INTER"));
}

// Gives at most one reward per show, and none for an interstitial. The ad stays up afterwards, so
// Close is still needed.
void InstantAdNetwork::Reward() {
    if (!showing_ || !showingRewarded_ || rewardGiven_ || !listener_) return;
    rewardGiven_ = true;
    listener_->OnRewardedReceivedReward(Info(showingUnit_, "REWARDED"));
}

void InstantAdNetwork::Close() {
    if (!showing_) return;
    // Cleared before the hidden callback, so the listener can show another ad from inside it. A
    // second Close does nothing.
    showing_ = false;
    if (!listener_) return;
    if (showingRewarded_)
        listener_->OnRewardedHidden(Info(showingUnit_, "REWARDED"));
    else
        listener_->OnInterstitialHidden(Info(showingUnit_, "INTER"));
}

void InstantAdNetwork::LoadAppOpenAd(const std::string& adUnitId, bool landscape) {
    calls.push_back("LoadAppOpenAd " + adUnitId + (landscape ? " landscape" : " portrait"));
    // Dropped even without a listener, whereas the interstitial and rewarded loads then keep what
    // they had.
    appOpenLoaded_ = false;
    if (!appOpenListener_) return;
    if (FailLoad()) {
        appOpenListener_->OnAppOpenLoadFailed("injected failure");
        return;
    }
    appOpenLoaded_ = true;
    appOpenListener_->OnAppOpenLoaded();
}

void InstantAdNetwork::ShowAppOpenAd() {
    calls.push_back("ShowAppOpenAd");
    if (!appOpenListener_) return;
    if (!appOpenLoaded_ || showing_ || showingAppOpen_ || failDisplays > 0) {
        if (failDisplays > 0) --failDisplays;
        // Unlike the other formats, a failed show throws the loaded ad away, so LoadAppOpenAd must
        // run before another try.
        appOpenLoaded_ = false;
        appOpenListener_->OnAppOpenFailedToPresent("not ready");
        return;
    }
    appOpenLoaded_ = false;
    showingAppOpen_ = true;
    appOpenListener_->OnAppOpenPresented();
    appOpenListener_->OnAppOpenImpression();
    appOpenListener_->OnAppOpenPaid("USD", 0.0);
    if (!holdOnScreen) CloseAppOpen();
}

void InstantAdNetwork::CloseAppOpen() {
    if (!showingAppOpen_) return;
    showingAppOpen_ = false;
    if (appOpenListener_) appOpenListener_->OnAppOpenDismissed();
}

}  // namespace ef::game
