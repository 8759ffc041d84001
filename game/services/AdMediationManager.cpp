/*
 * Drives an ad provider through start-up, loading and showing, and turns its notifications into
 * caller callbacks, analytics events and new load requests. Init picks the provider and registers
 * as its listener; OnSdkInitialized then opens the load methods and requests the enabled formats.
 * A full-screen request passes an availability check, sets its in-progress flag and goes through
 * AfterLoading to the provider. The flag stays set until Hidden or DisplayFailed arrives, and that
 * notification also answers the stored callback. Awake has to run before Init, since it copies in
 * the ad unit ids and the SDK key.
 */
#include "game/services/AdMediationManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "game/services/HouseAdNetwork.hpp"
#include "game/services/InstantAdNetwork.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {
namespace {

constexpr int kMaxRetryExponent = 6;  // the retry delay stops doubling at 2^6 = 64 seconds

}  // namespace

// Callers count the failure first, so the first one passes 1 and waits 2 seconds. Attempt 9 is
// capped to exponent 6 and waits 64.
float AdMediationManager::RetryDelaySeconds(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

AdViewPosition AdMediationManager::ServicePosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return AdViewPosition::TopCenter;
        case BannerPosition::Bottom:
            return AdViewPosition::BottomCenter;
        case BannerPosition::TopLeft:
            return AdViewPosition::TopLeft;
        case BannerPosition::TopRight:
            return AdViewPosition::TopRight;
        case BannerPosition::BottomLeft:
            return AdViewPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return AdViewPosition::BottomRight;
        // Of the named values only Center ends up here.
        default:
            return AdViewPosition::BottomCenter;
    }
}

AdMediationManager::~AdMediationManager() {
    // The provider is destroyed after this body, with the other members, so it is detached first
    // and cannot notify an object that is being torn down.
    if (network_) network_->SetListener(nullptr);
}

void AdMediationManager::Awake() {
    const ServicesConfig& c = ServicesConfig::Current();
    // An id left empty switches its format off: the load, show and availability methods all test
    // for it.
    bannerID = c.bannerID;
    interstitialID = c.interstitialID;
    rewardID = c.rewardID;
    sdkKey = c.sdkKey;
}

void AdMediationManager::Update() {
    if (network_) network_->Update(Time::UnscaledDeltaTime());
    if (reloadRewarded_) {
        // Cleared before the load, because a provider may fail inside the call and set the flag
        // again. Clearing it afterwards would lose that retry.
        reloadRewarded_ = false;
        LoadRewardVideoAds();
    }
}

void AdMediationManager::SetNetwork(std::unique_ptr<AdNetwork> network) {
    if (network_) network_->SetListener(nullptr);
    network_ = std::move(network);
    // Full-screen loads are refused until the new provider reports OnSdkInitialized.
    sdkReady_ = false;
}

void AdMediationManager::AfterLoading(std::function<void()> then) {
    API* api = gameObject().GetComponent<API>();
    if (!api) api = API::Instance();
    // The callers' lambdas capture a bare this, and the overlay may finish after the component is
    // gone, so the Ref is tested before they run.
    Ref<AdMediationManager> self(this);
    auto run = [self, then = std::move(then)] {
        if (self) then();
    };
    // Without an API object there is no overlay and the step runs inside this call, so callers
    // must have their state set before they get here.
    if (api)
        api->ShowLoading(std::move(run));
    else
        run();
}

// --- start-up -------------------------------------------------------------------------------

void AdMediationManager::Init(const game::AppInfo& appRecord) {
    mApiInfor = appRecord;
    // A provider given through SetNetwork is kept. Otherwise "instant" selects InstantAdNetwork
    // and any other setting gives the house ads.
    if (!network_) {
        const ServicesConfig& c = ServicesConfig::Current();
        if (c.adProvider == "instant")
            network_ = std::make_unique<InstantAdNetwork>();
        else
            network_ =
                std::make_unique<HouseAdNetwork>(HouseAdNetwork::FromConfig(c), &transform());
    }
    log::Infof("ads: starting the {} ad provider (banner {}, interstitial {}, rewarded {})",
               network_->Name(), mApiInfor.IsUseBanner ? "on" : "off",
               mApiInfor.IsUseInterstitial ? "on" : "off", mApiInfor.IsUseReward ? "on" : "off");
    // The listener, key and age flag go in before Initialize, which may answer with
    // OnSdkInitialized from inside the call and start loading at once.
    network_->SetListener(this);
    network_->SetSdkKey(sdkKey);
    network_->SetIsAgeRestrictedUser(mApiInfor.IsAgeRestrictedUser);
    network_->Initialize();
}

void AdMediationManager::OnSdkInitialized() {
    // Must be set before LoadAds, whose interstitial and rewarded loads do nothing while it is
    // false.
    sdkReady_ = true;
    network_->SetMuted(mApiInfor.isMuted);
    LoadAds();
}

void AdMediationManager::LoadAds() {
    // Uses the stored position, so one requested before start-up takes effect here.
    if (mApiInfor.IsUseBanner && !bannerID.empty())
        network_->CreateBanner(bannerID, ServicePosition(mBannerPosition));
    if (mApiInfor.IsUseInterstitial) LoadInterstitial();
    if (mApiInfor.IsUseReward) LoadRewardVideoAds();
}

void AdMediationManager::LoadInterstitial() {
    if (network_ && sdkReady_ && !interstitialID.empty())
        network_->LoadInterstitial(interstitialID);
}

void AdMediationManager::LoadRewardVideoAds() {
    if (network_ && sdkReady_ && !rewardID.empty()) network_->LoadRewardedAd(rewardID);
}

// --- banner ---------------------------------------------------------------------------------

void AdMediationManager::SetBannerPosition(BannerPosition position) {
    // Stored even when there is no provider yet; LoadAds and OnBannerLoadFailed create the banner
    // from this value.
    mBannerPosition = position;
    if (network_ && !bannerID.empty())
        network_->UpdateBannerPosition(bannerID, ServicePosition(position));
}

void AdMediationManager::ShowAdsBanner(BannerPosition position) {
    SetBannerPosition(position);
    if (!network_ || bannerID.empty()) {
        log::Debug("ads: no banner to show (the mediation service has not started)");
        return;
    }
    network_->SetBannerExtraParameter(bannerID, "adaptive_banner", isAdaptiveBanner);
    network_->ShowBanner(bannerID);
}

void AdMediationManager::HideAdsBanner() {
    // Posted even when there is no provider or banner to hide.
    EventDispatcher::PostEvent(EventID::BannerShowing, this, std::any(false));
    if (network_ && !bannerID.empty()) network_->HideBanner(bannerID);
}

void AdMediationManager::OnBannerLoaded(const AdInfo& info) {
    log::Debugf("ads: banner {} loaded", info.adUnitId);
}

void AdMediationManager::OnBannerLoadFailed(const std::string& adUnitId, const std::string& error) {
    log::Debugf("ads: banner {} failed to load ({}); creating it again", adUnitId, error);
    network_->SetBannerExtraParameter(bannerID, "adaptive_banner", isAdaptiveBanner);
    // Created at the current position, which may have changed since the failed attempt.
    network_->CreateBanner(bannerID, ServicePosition(mBannerPosition));
}

void AdMediationManager::OnBannerClicked(const AdInfo& info) {
    log::Debugf("ads: banner {} clicked", info.adUnitId);
}

void AdMediationManager::OnBannerRevenuePaid(const AdInfo& info) {
    RevenuePaid(info);
}

// --- interstitial ---------------------------------------------------------------------------

bool AdMediationManager::CanShowFull() {
    // With an interval of 30 and a rewarded video closed at 100, requests are refused until 130.
    // The negative starting value skips this test.
    if (lastTimeRewardedClosed >= 0 &&
        Time::SinceStart() - lastTimeRewardedClosed < mApiInfor.InterstitialInterval)
        return false;
    // The first call to get this far is allowed whatever the time, and uses up that exemption, so
    // calling this method changes state. Later calls measure from the last display: shown at 12
    // with an interval of 30, the next is allowed from 42.
    if (!startAds) {
        startAds = true;
        return true;
    }
    return Time::SinceStart() - _lastTimeShowInterstitial >= mApiInfor.InterstitialInterval;
}

bool AdMediationManager::IsInterstitialAdAvailable() {
    // CanShowFull stays last: the short-circuit keeps its one-time exemption from being spent
    // while no ad is ready.
    return !interstitialID.empty() && network_ && network_->IsInterstitialReady(interstitialID) &&
           CanShowFull();
}

void AdMediationManager::ShowAdsInterstitial(std::function<void(bool)> onClosed) {
    if (interstitialInProgress_) {
        log::Debug("ads: an interstitial is already on its way; this request is answered false");
        if (onClosed) onClosed(false);
        return;
    }
    mInterstitialAdCallback = onClosed;
    if (!IsInterstitialAdAvailable()) {
        if (onClosed) onClosed(false);
        LoadInterstitial();
        return;
    }
    // Set before AfterLoading, so a second request is refused while the overlay is up and when the
    // show runs immediately.
    interstitialInProgress_ = true;
    AfterLoading([this] {
        CoreServices::Get().ResetAppOpenTimer();
        LoadInterstitial();
        network_->ShowInterstitial(interstitialID);
    });
}

void AdMediationManager::OnInterstitialLoaded(const AdInfo& info) {
    // A success ends the run of failures, so the next failure waits 2 seconds again.
    retryAttempt = 0;
    log::Debugf("ads: interstitial {} loaded", info.adUnitId);
}

void AdMediationManager::OnInterstitialLoadFailed(const std::string& adUnitId,
                                                  const std::string& error) {
    ++retryAttempt;
    const float delay = RetryDelaySeconds(retryAttempt);
    log::Debugf("ads: interstitial {} failed to load ({}); retrying in {} s", adUnitId, error,
                delay);
    // Cancels a retry still waiting, so failures in quick succession leave one pending load rather
    // than several.
    StopRoutine(retry_);
    retry_ = InvokeRealtime([this] { LoadInterstitial(); }, delay);
}

void AdMediationManager::OnInterstitialDisplayed(const AdInfo&) {
    CoreServices::Get().ResetAppOpenTimer();
    // The interval counts from display, not from closing. Shown at 50 and closed at 65 with an
    // interval of 30, the next may come at 80, 15 seconds after closing.
    _lastTimeShowInterstitial = static_cast<float>(Time::SinceStart());
    AnalyticsService::LogEvent("Inter_Impression");
    AnalyticsService::LogEvent("Ads_Impression");
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::inter_impression);
    // OnInterstitialHidden and OnInterstitialDisplayFailed both set the volume back to 1.
    CoreServices::Get().SetMasterVolume(0);
}

void AdMediationManager::OnInterstitialClicked(const AdInfo&) {
    AnalyticsService::LogEvent("Inter_Click");
    AnalyticsService::LogEvent("Ads_Click");
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::inter_click);
}

void AdMediationManager::OnInterstitialHidden(const AdInfo&) {
    // Cleared before the callback runs; otherwise an interstitial requested from the callback
    // would be answered false.
    interstitialInProgress_ = false;
    CoreServices::Get().ResetAppOpenTimer();
    CoreServices::Get().SetMasterVolume(1);
    // A copy: the completion may start the next interstitial, which replaces the stored one.
    if (auto callback = mInterstitialAdCallback) callback(true);
    LoadInterstitial();
}

void AdMediationManager::OnInterstitialDisplayFailed(const AdInfo&, const std::string& error) {
    interstitialInProgress_ = false;
    log::Debugf("ads: interstitial failed to display ({})", error);
    LoadInterstitial();
    CoreServices::Get().SetMasterVolume(1);
    // Taken out and emptied before the call, so a request made inside the callback can store its
    // own completion without it being wiped afterwards. The explicit nullptr is needed because a
    // moved-from std::function has an unspecified value.
    auto callback = std::move(mInterstitialAdCallback);
    mInterstitialAdCallback = nullptr;
    if (callback) callback(false);
}

void AdMediationManager::OnInterstitialRevenuePaid(const AdInfo& info) {
    RevenuePaid(info);
}

// --- rewarded video -------------------------------------------------------------------------

bool AdMediationManager::IsRewardAdAvailable() const {
    // Unlike the interstitial check, this applies no interval and changes no state, so it can be
    // polled freely.
    return !rewardID.empty() && network_ && network_->IsRewardedAdReady(rewardID);
}

void AdMediationManager::ShowAdsReward(std::function<void(bool)> callback) {
    if (rewardedInProgress_) {
        // The caller replaced here gets no answer. mHaveRewarded is left alone, so a reward
        // already earned by the running video goes to the new caller.
        mRewardedAdCallback = std::move(callback);
        return;
    }
    mHaveRewarded = false;
    mRewardedAdCallback = callback;
    // Answered false at once, without the loading overlay.
    if (!IsRewardAdAvailable()) {
        if (callback) callback(false);
        return;
    }
    rewardedInProgress_ = true;
    AfterLoading([this] {
        CoreServices::Get().ResetAppOpenTimer();
        LoadRewardVideoAds();
        network_->ShowRewardedAd(rewardID);
    });
}

void AdMediationManager::OnRewardedLoaded(const AdInfo& info) {
    log::Debugf("ads: rewarded video {} loaded", info.adUnitId);
}

void AdMediationManager::OnRewardedLoadFailed(const std::string& adUnitId,
                                              const std::string& error) {
    // Loading again without a delay, but from the next frame: a provider that fails inside the
    // load call would otherwise recurse without end. The completion is left alone, since it
    // belongs to a video that is on screen (its own notifications answer it) or one that has
    // already been answered.
    log::Debugf("ads: rewarded video {} failed to load ({}); loading again", adUnitId, error);
    // Update consumes the flag, so several failures before then lead to one load.
    reloadRewarded_ = true;
}

void AdMediationManager::OnRewardedDisplayed(const AdInfo&) {
    CoreServices::Get().ResetAppOpenTimer();
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_impression);
    AnalyticsService::LogEvent("Reward_Impression");
    AnalyticsService::LogEvent("Ads_Impression");
    AnalyticsService::RewardVideoImpression();
    LoadRewardVideoAds();
}

void AdMediationManager::OnRewardedClicked(const AdInfo&) {
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_click);
    AnalyticsService::LogEvent("Reward_Click");
    AnalyticsService::LogEvent("Ads_Click");
}

void AdMediationManager::OnRewardedReceivedReward(const AdInfo&) {
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_completed);
    AnalyticsService::LogEvent("Reward_Completed");
    // Only recorded here; the caller is told in OnRewardedHidden. A video closed before the reward
    // arrives therefore answers false.
    mHaveRewarded = true;
}

void AdMediationManager::OnRewardedHidden(const AdInfo&) {
    // Cleared before the callback, so a video requested from it starts its own flow instead of
    // just replacing the completion.
    rewardedInProgress_ = false;
    // Starts the wait that CanShowFull applies to interstitials after a rewarded video.
    lastTimeRewardedClosed = static_cast<float>(Time::SinceStart());
    CoreServices::Get().ResetAppOpenTimer();
    LoadRewardVideoAds();
    CoreServices::Get().SetMasterVolume(1);
    // A copy: the completion may start the next video, which replaces the stored one.
    if (auto callback = mRewardedAdCallback) callback(mHaveRewarded);
}

void AdMediationManager::OnRewardedDisplayFailed(const AdInfo&, const std::string& error) {
    rewardedInProgress_ = false;
    log::Debugf("ads: rewarded video failed to display ({})", error);
    LoadRewardVideoAds();
    CoreServices::Get().SetMasterVolume(1);
    // Emptied before the call for the same reason as in OnInterstitialDisplayFailed. The answer is
    // false whatever mHaveRewarded holds.
    auto callback = std::move(mRewardedAdCallback);
    mRewardedAdCallback = nullptr;
    if (callback) callback(false);
}

void AdMediationManager::OnRewardedRevenuePaid(const AdInfo& info) {
    RevenuePaid(info);
}

// --- revenue --------------------------------------------------------------------------------

void AdMediationManager::RevenuePaid(const AdInfo& info) {
    // Banner, interstitial and rewarded revenue all arrive here, told apart by ad_format. The
    // currency is fixed because AdInfo carries revenue in US dollars.
    AnalyticsService::LogEvent("quorvane_revenue", {{"ad_platform", std::string("quorvane")},
                                                    {"ad_source", info.networkName},
                                                    {"ad_unit_id", info.adUnitId},
                                                    {"ad_format", info.format},
                                                    {"currency", std::string("USD")},
                                                    {"value", info.revenue}});
}

}  // namespace ef::game
