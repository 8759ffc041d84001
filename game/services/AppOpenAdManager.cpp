/*
 * Loads one app-open ad at a time and shows it on first load or on return to the foreground.
 * Update polls until the mediation wrapper is ready, registers this object as listener and starts
 * the first load. From then on the listener callbacks drive the cycle: a load leads to a show, and
 * a dismissal or failed presentation to the next load. The ad flag, its load time and the time of
 * the last ad activity decide whether a show request goes through.
 */
#include "game/services/AppOpenAdManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {
namespace {

bool DevelopmentFakes() {
    const API* facade = API::Live();
    return API::IsEditor() && (!facade || facade->DisableAdsFake);
}

}  // namespace

void AppOpenAdManager::Awake() {
    if (!CheckInstance()) return;
    AD_UNIT_ID = ServicesConfig::Current().appOpenID;
}

// In development mode started_ is set but mediation_ is not, so this stays null and loading and
// showing do nothing.
AdNetwork* AppOpenAdManager::network() const {
    const AdMediationManager* m = mediation_.Get();
    return started_ && m ? m->network() : nullptr;
}

void AppOpenAdManager::OnDestroy() {
    // The network must not keep a pointer to a destroyed listener.
    if (AdNetwork* n = network()) n->SetAppOpenListener(nullptr);
}

void AppOpenAdManager::Update() {
    if (started_) return;
    // The mobile ad network is initialized with the mediation wrapper; the first load waits for
    // its completion.
    const API* facade = API::Live();
    AdMediationManager* m = facade ? facade->mediationManager.Get() : nullptr;
    if (!m || !m->sdkInitialized() || !m->network()) return;
    // Set before LoadAd, which gets its network through network() and would do nothing while this
    // is false. It also ends the polling in development mode.
    started_ = true;
    if (DevelopmentFakes()) {
        log::Info("app-open ad: development host; no app-open ad is shown");
        return;
    }
    mediation_ = m;
    m->network()->SetAppOpenListener(this);
    LoadAd();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (!paused) ShowAdIfAvailable();
}

void AppOpenAdManager::LoadAd() {
    AdNetwork* n = network();
    if (!n || loading_) return;
    // A load asked for earlier, for example on return to the foreground, replaces the pending
    // retry. The loading_ flag then blocks further requests until one of the two load callbacks
    // clears it.
    StopRoutine(retry_);
    loading_ = true;
    n->LoadAppOpenAd(AD_UNIT_ID, /*landscape=*/true);
}

void AppOpenAdManager::OnAppOpenLoaded() {
    loading_ = false;
    ad = true;
    loadTime = WallClock::UtcNow();
    if (canShowFirstTime) {
        ShowAdIfAvailable();
        // The first-load chance is used up even if the ad could not be shown.
        canShowFirstTime = false;
    }
}

void AppOpenAdManager::OnAppOpenLoadFailed(const std::string& reason) {
    loading_ = false;
    log::Infof("Failed to load the ad. (reason: {})", reason);
    StopRoutine(retry_);
    retry_ = InvokeRealtime([this] { LoadAd(); }, kLoadRetrySeconds);
}

bool AppOpenAdManager::IsAdExpired() const {
    return ad && WallClock::UtcNow() - loadTime >= kMaxAdAgeSeconds;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The initial timeInterval of -30 lets the first ad through at time 0, since 30 is more than
    // 20. A gap of exactly 20 seconds is still too short.
    return ad && !IsAdExpired() && Time::SinceStart() - timeInterval > kSpacingSeconds;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (isShowingAd) return;
    if (!IsAdAvailable()) {
        // A valid ad waiting out its 20 seconds is kept; only a missing or stale one is
        // replaced.
        if (!ad || IsAdExpired()) LoadAd();
        return;
    }
    AdNetwork* n = network();
    if (!n) return;
    splAdsShowed = true;
    n->ShowAppOpenAd();
}

void AppOpenAdManager::ResetTimeShowAds() {
    timeInterval = Time::SinceStart();
}

void AppOpenAdManager::OnAppOpenPresented() {
    timeInterval = Time::SinceStart();
    isShowingAd = true;
    // The card covers the game; the game waits under it.
    if (!pausedTimeScale_) pausedTimeScale_ = Time::TimeScale();
    Time::SetTimeScale(0);
    log::Info("Displayed app open ad");
}

void AppOpenAdManager::OnAppOpenDismissed() {
    timeInterval = Time::SinceStart();
    log::Info("Closed app open ad");
    ad = false;
    isShowingAd = false;
    if (pausedTimeScale_) Time::SetTimeScale(*pausedTimeScale_);
    pausedTimeScale_.reset();
    LoadAd();
}

// The spacing clock is left alone, so an ad that never appeared does not delay the next one.
void AppOpenAdManager::OnAppOpenFailedToPresent(const std::string& reason) {
    log::Infof("Failed to present the ad (reason: {})", reason);
    ad = false;
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::OnAppOpenImpression() {
    AnalyticsService::LogEvent(kImpressionEvent);
    log::Info("Recorded ad impression");
}

void AppOpenAdManager::OnAppOpenPaid(const std::string& currency, double value) {
    log::Infof("Received paid event. (currency: {}, value: {}", currency, value);
}

}  // namespace ef::game
