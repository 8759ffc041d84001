/*
 * Simulates ad loading and display with timers that advance in Update. A load call queues a
 * PendingLoad; once it expires, FinishLoad marks the ad ready and tells the listener. Showing an
 * ad uses up that mark and fills showing_, which Update counts down and Close clears.
 * Interstitial, rewarded and app-open ads share that one slot, so they exclude each other, while
 * the banner runs beside them on its own flags. Listener callbacks may call straight back into
 * this object, so the order of state changes and notifications matters throughout.
 */
#include "game/services/HouseAdNetwork.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/services/HouseAdBanner.hpp"
#include "game/services/HouseAdOverlay.hpp"

namespace ef::game {
namespace {

constexpr const char* kNetworkName = "house";
// Shown full-screen when no card of services.json can be opened: the game itself, which has
// nothing to open.
const HouseAdCard kFallbackCard{"Ember & Frost", "HouseAdGame", ""};

}  // namespace

HouseAdNetwork::Settings HouseAdNetwork::FromConfig(const ServicesConfig& c) {
    Settings s;
    s.loadDelaySeconds = c.houseLoadDelaySeconds;
    s.interstitialSeconds = c.houseInterstitialSeconds;
    s.rewardedSeconds = c.houseRewardedSeconds;
    s.closeAfterEndSeconds = c.houseCloseAfterEndSeconds;
    s.appOpenSeconds = c.houseAppOpenSeconds;
    s.failLoads = c.houseFailLoads;
    s.failDisplays = c.houseFailDisplays;
    s.cards = c.houseCards;
    return s;
}

HouseAdNetwork::HouseAdNetwork(Settings settings, Transform* uiParent)
    : settings_(std::move(settings)), uiParent_(uiParent) {}

HouseAdNetwork::~HouseAdNetwork() {
    // The canvas objects belong to the scene; only their ties to this object are cut.
    if (HouseAdOverlay* o = overlay_.Get()) {
        // Both handlers capture this object, so a tap on the surviving overlay after destruction
        // would call into freed memory. No hidden or dismissed notification is sent for an ad that
        // is cut off here.
        o->onClose = nullptr;
        o->onCardClick = nullptr;
        o->Hide();
    }
    if (HouseAdBanner* b = banner_.Get()) {
        b->onClick = nullptr;
        b->SetVisible(false);
    }
}

// Builds the description sent with banner, interstitial and rewarded notifications. App-open ads
// do not pass through here, because their listener calls carry no AdInfo; given AppOpen, the last
// branch would label it "REWARDED".
AdInfo HouseAdNetwork::Info(Format format, const std::string& adUnitId) const {
    const char* name = format == Format::Banner         ? "BANNER"
                       : format == Format::Interstitial ? "INTER"
                                                        : "REWARDED";
    return AdInfo{adUnitId, name, kNetworkName, 0.0};
}

// Creates the overlay on first use and again whenever the reference is empty, wiring its buttons
// to this object each time. Callers should come through here rather than keep the returned
// reference.
HouseAdOverlay& HouseAdNetwork::EnsureOverlay() {
    if (!overlay_) {
        HouseAdOverlay* o = HouseAdOverlay::Create(uiParent_);
        o->onClose = [this] { Close(); };
        o->onCardClick = [this] { ClickCard(); };
        overlay_ = o;
    }
    return *overlay_;
}

HouseAdBanner& HouseAdNetwork::EnsureBanner() {
    if (!banner_) {
        HouseAdBanner* b = HouseAdBanner::Create(uiParent_);
        b->onClick = [this] { ClickBanner(); };
        banner_ = b;
    }
    return *banner_;
}

HouseAdOverlay* HouseAdNetwork::overlay() const {
    return overlay_.Get();
}

HouseAdBanner* HouseAdNetwork::banner() const {
    return banner_.Get();
}

// The answer can change as the game goes on, so it is asked again when a card is picked and when
// its scene is about to open.
bool HouseAdNetwork::CanOpen(const HouseAdCard& card) {
    return !card.opens.empty() && SceneMgr::CanOpen(card.opens);
}

void HouseAdNetwork::Open(const std::string& scene) {
    // A request made during a scene load is dropped, not queued.
    if (SceneMgr::isLoading) return;
    log::Infof("house ads: opening \"{}\"", scene);
    SceneMgr::LoadSceneWithName(scene);
}

// Walks the cards round-robin from where the last call stopped, trying each at most once. With 3
// cards and nextCard_ at 4, it tries cards 1, 2 and 0; if card 2 is the first that can be opened,
// the next call starts at card 0. An empty list skips the loop, so there is no modulo by zero. The
// pointer refers into settings_.cards and is valid only until that list changes.
const HouseAdCard* HouseAdNetwork::NextCard() {
    for (size_t tried = 0; tried < settings_.cards.size(); ++tried) {
        const HouseAdCard& card = settings_.cards[nextCard_++ % settings_.cards.size()];
        if (CanOpen(card)) return &card;
    }
    return nullptr;
}

// The click is reported before the scene opens, the reverse of a full-screen card, whose scene
// waits for Close. The card was chosen at load time, so it is checked again here.
void HouseAdNetwork::ClickBanner() {
    if (!listener_ || !bannerLoaded_ || !bannerCard_) return;
    listener_->OnBannerClicked(Info(Format::Banner, bannerUnit_));
    if (CanOpen(*bannerCard_)) Open(bannerCard_->opens);
}

void HouseAdNetwork::Initialize() {
    // Only a flag is set, so OnSdkInitialized arrives from the next Update and never from inside
    // this call. A listener set in between still gets it.
    initializePending_ = true;
}

// --- loading --------------------------------------------------------------------------------

void HouseAdNetwork::StartLoad(Format format, const std::string& adUnitId) {
    for (const PendingLoad& p : loads_)
        if (p.format == format && p.adUnitId == adUnitId) return;  // already on its way
    // A negative delay counts as 0. Even then the load finishes in the next Update, so callers
    // never get a load notification before their load call has returned.
    loads_.push_back({format, adUnitId, std::max(0.0f, settings_.loadDelaySeconds)});
}

void HouseAdNetwork::FinishLoad(const PendingLoad& load) {
    // Read when the load ends, not when it starts, so switching failLoads during the delay still
    // affects loads under way.
    const bool fail = settings_.failLoads;
    if (load.format == Format::AppOpen) {
        // Without a listener the load is simply used up: nothing becomes ready, and the ad has to
        // be requested again. The other formats behave the same way below.
        if (!appOpenListener_) return;
        if (fail) {
            appOpenListener_->OnAppOpenLoadFailed("house ads: load failure (injected)");
            return;
        }
        appOpenReady_ = true;
        appOpenListener_->OnAppOpenLoaded();
        return;
    }
    if (!listener_) return;
    switch (load.format) {
        case Format::Banner:
            // CreateBanner removes queued banner loads, but one already moved to Update's due list
            // can still get here if an earlier callback in that frame created another banner.
            if (load.adUnitId != bannerUnit_) return;  // replaced by a newer banner
            if (fail) {
                listener_->OnBannerLoadFailed(load.adUnitId, "house ads: load failure (injected)");
                return;
            }
            bannerLoaded_ = true;
            // Each successful load may report revenue once more, even for the same ad unit.
            bannerPaid_ = false;
            if (const HouseAdCard* card = NextCard())
                bannerCard_ = *card;
            else
                bannerCard_.reset();
            // The card was copied into bannerCard_, so later edits to the settings do not affect
            // it. With no card to promote, no strip is built, yet the load still counts as a
            // success.
            if (bannerCard_) EnsureBanner().SetText(bannerCard_->title);
            listener_->OnBannerLoaded(Info(Format::Banner, load.adUnitId));
            // Comes after OnBannerLoaded so that the loaded notification precedes the revenue one.
            // If the listener called ShowBanner from that callback, the revenue is already
            // reported and this call does not repeat it.
            RefreshBanner();
            return;
        case Format::Interstitial:
            if (fail) {
                listener_->OnInterstitialLoadFailed(load.adUnitId,
                                                    "house ads: load failure (injected)");
                return;
            }
            interstitialReady_.insert(load.adUnitId);
            listener_->OnInterstitialLoaded(Info(Format::Interstitial, load.adUnitId));
            return;
        case Format::Rewarded:
            if (fail) {
                listener_->OnRewardedLoadFailed(load.adUnitId,
                                                "house ads: load failure (injected)");
                return;
            }
            rewardedReady_.insert(load.adUnitId);
            listener_->OnRewardedLoaded(Info(Format::Rewarded, load.adUnitId));
            return;
        case Format::AppOpen:
            return;
    }
}

void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    // A ready ad is kept until shown, so asking again does nothing and sends no second loaded
    // notification.
    if (interstitialReady_.count(adUnitId)) return;
    StartLoad(Format::Interstitial, adUnitId);
}

void HouseAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    if (rewardedReady_.count(adUnitId)) return;
    StartLoad(Format::Rewarded, adUnitId);
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return interstitialReady_.count(adUnitId) > 0;
}

bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return rewardedReady_.count(adUnitId) > 0;
}

// --- banner ---------------------------------------------------------------------------------

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    bannerUnit_ = adUnitId;
    // Marks the old banner as not loaded, so the RefreshBanner below hides it until the new load
    // ends. bannerWanted_ is left alone: a replacement for a shown banner appears by itself once
    // loaded.
    bannerLoaded_ = false;
    bannerPosition_ = position;
    // StartLoad ignores duplicates, so without this, creating the same unit again would keep the
    // old timer instead of starting a full delay.
    std::erase_if(loads_, [](const PendingLoad& p) { return p.format == Format::Banner; });
    StartLoad(Format::Banner, adUnitId);
    RefreshBanner();
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_) {
        log::Warningf("house ads: no banner \"{}\" was created; nothing to show", adUnitId);
        return;
    }
    // May be called before the load ends; the wish is remembered and FinishLoad applies it.
    bannerWanted_ = true;
    RefreshBanner();
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_) return;
    bannerWanted_ = false;
    RefreshBanner();
}

void HouseAdNetwork::UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) {
    if (adUnitId != bannerUnit_) return;
    bannerPosition_ = position;
    RefreshBanner();
}

// Derives what is on screen from the banner flags, so each method that changes one calls this
// afterwards. The strip shows only when it is wanted, loaded and has a card.
void HouseAdNetwork::RefreshBanner() {
    const bool visible = bannerWanted_ && bannerLoaded_ && bannerCard_;
    // Avoids building a canvas just to hide it.
    if (!visible && !banner_) return;
    HouseAdBanner& b = EnsureBanner();
    b.SetPosition(bannerPosition_);
    b.SetVisible(visible);
    // A banner earns once per loaded ad, when it is first seen.
    if (visible && !bannerPaid_ && listener_) {
        // Set before the callback, because a listener that calls ShowBanner from it re-enters this
        // method and would otherwise be paid again.
        bannerPaid_ = true;
        listener_->OnBannerRevenuePaid(Info(Format::Banner, bannerUnit_));
    }
}

// --- full-screen ads ------------------------------------------------------------------------

void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    Show(false, adUnitId);
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    Show(true, adUnitId);
}

// Common path of interstitial and rewarded ads. A refusal or failure is reported through the
// display-failed callback. The ready mark is removed before any callback, so a listener can
// request the next ad from inside one; with the mark still there, the load call would return at
// once.
void HouseAdNetwork::Show(bool rewarded, const std::string& adUnitId) {
    const Format format = rewarded ? Format::Rewarded : Format::Interstitial;
    auto& ready = rewarded ? rewardedReady_ : interstitialReady_;
    std::string error;
    if (showing_)
        error = "another ad is on screen";
    else if (!ready.count(adUnitId))
        error = "no ad is loaded";
    else if (settings_.failDisplays)
        error = "display failure (injected)";
    // A shown ad, or one that failed while showing, is used up; a refused request keeps it.
    if (!showing_) ready.erase(adUnitId);
    if (!error.empty()) {
        if (!listener_) return;
        if (rewarded)
            listener_->OnRewardedDisplayFailed(Info(format, adUnitId), "house ads: " + error);
        else
            listener_->OnInterstitialDisplayFailed(Info(format, adUnitId), "house ads: " + error);
        return;
    }
    const float seconds =
        std::max(0.0f, rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds);
    const HouseAdCard* card = NextCard();
    if (!card) card = &kFallbackCard;
    // Filled before the listener is told, so a Show call made from a callback is refused as
    // "another ad is on screen".
    showing_ = Showing{rewarded, adUnitId, seconds, false, 0, card->opens, false};
    // Rounded up, so 4.2 seconds reads as 5 and the display does not reach 0 while time remains.
    EnsureOverlay().Show(*card, rewarded, static_cast<int>(std::ceil(seconds)));
    if (!listener_) return;
    if (rewarded) {
        listener_->OnRewardedDisplayed(Info(format, adUnitId));
        listener_->OnRewardedRevenuePaid(Info(format, adUnitId));
    } else {
        listener_->OnInterstitialDisplayed(Info(format, adUnitId));
        listener_->OnInterstitialRevenuePaid(Info(format, adUnitId));
    }
}

void HouseAdNetwork::LoadAppOpenAd(const std::string& adUnitId, bool /*landscape*/) {
    // Unlike the other formats, a new request discards a ready app-open ad and restarts a pending
    // load.
    appOpenReady_ = false;
    std::erase_if(loads_, [](const PendingLoad& p) { return p.format == Format::AppOpen; });
    StartLoad(Format::AppOpen, adUnitId);
}

void HouseAdNetwork::ShowAppOpenAd() {
    std::string error;
    if (showing_)
        error = "another ad is on screen";
    else if (!appOpenReady_)
        error = "no app-open ad is loaded";
    else if (settings_.failDisplays)
        error = "display failure (injected)";
    if (!showing_) appOpenReady_ = false;
    if (!error.empty()) {
        if (appOpenListener_) appOpenListener_->OnAppOpenFailedToPresent("house ads: " + error);
        return;
    }
    const float seconds = std::max(0.0f, settings_.appOpenSeconds);
    // The last value marks the ad as app-open, which sends Update, ClickCard and Close down their
    // separate branches.
    showing_ = Showing{false, "", seconds, false, 0, "", false, true};
    HouseAdOverlay& overlay = EnsureOverlay();
    overlay.Show(kFallbackCard, false, static_cast<int>(std::ceil(seconds)));
    // An app-open ad may be skipped at once.
    overlay.SetCountdown(static_cast<int>(std::ceil(seconds)), true);
    if (!appOpenListener_) return;
    appOpenListener_->OnAppOpenPresented();
    appOpenListener_->OnAppOpenImpression();
    appOpenListener_->OnAppOpenPaid("USD", 0.0);
}

void HouseAdNetwork::ClickCard() {
    // Taps on an app-open card are ignored. For other ads the tap is only recorded and reported
    // here; Close opens the scene.
    if (!showing_ || !listener_ || showing_->appOpen) return;
    showing_->clicked = true;
    if (showing_->rewarded)
        listener_->OnRewardedClicked(Info(Format::Rewarded, showing_->adUnitId));
    else
        listener_->OnInterstitialClicked(Info(Format::Interstitial, showing_->adUnitId));
}

void HouseAdNetwork::Close() {
    if (!showing_) return;
    // Copied and cleared before any callback, so the listener can show another ad from the hidden
    // notification and a repeated Close does nothing. Closing early sends no reward, since only
    // Update grants it.
    const Showing closed = *showing_;
    showing_.reset();
    if (overlay_) overlay_->Hide();
    if (closed.appOpen) {
        if (appOpenListener_) appOpenListener_->OnAppOpenDismissed();
        return;
    }
    if (!listener_) return;
    if (closed.rewarded)
        listener_->OnRewardedHidden(Info(Format::Rewarded, closed.adUnitId));
    else
        listener_->OnInterstitialHidden(Info(Format::Interstitial, closed.adUnitId));
    // After the game has had its answer, so what the click promised comes last.
    if (closed.clicked && !closed.opens.empty() && SceneMgr::CanOpen(closed.opens))
        Open(closed.opens);
}

void HouseAdNetwork::Update(float realSeconds) {
    if (initializePending_) {
        // Cleared even without a listener, in which case the notification is lost.
        initializePending_ = false;
        if (listener_) listener_->OnSdkInitialized();
    }

    // Loads finishing this frame; their notifications may start new loads.
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->secondsLeft -= realSeconds;
        if (it->secondsLeft <= 0) {
            due.push_back(*it);
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs on a separate list because callbacks can append to loads_, which would invalidate the
    // iterators above. Loads started here are first counted down in the next Update.
    for (const PendingLoad& load : due) FinishLoad(load);

    if (!showing_) return;
    Showing& s = *showing_;
    // An app-open ad has no finished stage: it closes as soon as its time is up, and its countdown
    // text is not updated meanwhile.
    if (s.appOpen) {
        s.secondsLeft -= realSeconds;
        if (s.secondsLeft <= 0) Close();
        return;
    }
    if (!s.finished) {
        s.secondsLeft -= realSeconds;
        if (s.secondsLeft > 0) {
            if (overlay_) overlay_->SetCountdown(static_cast<int>(std::ceil(s.secondsLeft)), false);
            return;
        }
        // Set before the reward goes out, so it is granted once per showing.
        s.finished = true;
        if (overlay_) overlay_->SetCountdown(0, true);
        if (s.rewarded && listener_)
            listener_->OnRewardedReceivedReward(Info(Format::Rewarded, s.adUnitId));
        // The reward callback may have closed the ad, leaving s dangling, so nothing may touch s
        // after it. The wait before closing therefore starts with the next Update.
        return;
    }
    if (!showing_ || settings_.closeAfterEndSeconds < 0) return;
    // With closeAfterEndSeconds at 5, the ad closes in the Update that brings the sum to 5 or
    // more; at 0 it closes in the first Update after the countdown ended.
    s.sinceEnd += realSeconds;
    if (s.sinceEnd >= settings_.closeAfterEndSeconds) Close();
}

}  // namespace ef::game
