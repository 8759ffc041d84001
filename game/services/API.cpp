/*
 * Runs the game's services: remote configuration, ads, store pages, day counters and spreadsheet
 * rows. Awake loads the default records and creates the backend, then Start launches the backend
 * and a routine that waits for its answer. FetchComplete raises a flag that the routine polls. The
 * routine then either parses the backend's values into the live records or gives up and leaves
 * them at their initial values, and both paths end in InitAds. Ad requests pass through the
 * mediation wrapper, with shortcuts for a development host and for missing internet. Callbacks
 * that may outlive the facade hold a Ref and check it before use.
 */
#include "game/services/API.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/HttpUrl.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/Utilities.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/DateTimeText.hpp"
#include "game/services/Dialog.hpp"
#include "game/services/InGameAdService.hpp"
#include "game/services/RecordJson.hpp"
#include "game/services/SaveNotice.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/ServicesUi.hpp"
#include "game/services/ToastMgr.hpp"

#ifndef EF_GAME_VERSION
// Used when the build passes no version; "0.0.0" folds to version number 0.
#define EF_GAME_VERSION "0.0.0"
#endif

namespace ef::game {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr const char* kDefaultsFile = "config/remote_defaults.json";
constexpr const char* kLoadingText = "Loading...";

// Unset means no override, so IsEditor falls back to the configuration. A plain bool could not
// tell "not overridden" from "overridden to false".
std::optional<bool> gDevelopmentHost;

// An empty text answers false, so a missing id does not pass as a number. The range test accepts
// ASCII digits alone, with no sign, space or locale rule.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Exactly 44 characters out of letters, digits, '-' and '_'. None of these needs escaping in a
// query, which lets SheetUrl insert the id as it stands.
bool SheetIdForm(std::string_view s) {
    return s.size() == 44 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

void API::Awake() {
    // A component that CheckInstance rejects sets nothing up: no records, no wrapper and no
    // backend.
    if (!CheckInstance()) return;
    // The facade's state belongs to the process: it goes with every scene.
    GameObject::DontDestroyOnLoad(&transform().root()->gameObject());

    const ServicesConfig& c = ServicesConfig::Current();
    Prefix = c.Prefix;
    androidVersionCode = c.androidVersionCode;
    DisableAdsFake = c.DisableAdsFake;
    // Has to come before Start, because InitDefault writes these copies out as the backend's
    // defaults.
    LoadDefaultRecords();

    // A wrapper already placed on the object is reused, so the object does not end up with two of
    // them.
    AdMediationManager* m = gameObject().GetComponent<AdMediationManager>();
    if (!m) m = gameObject().AddComponent<AdMediationManager>();
    mediationManager = m;
    SceneManager* sm = SceneManager::Instance();
    if (sm && !sm->FindObjectOfType<ToastMgr>(true)) gameObject().AddComponent<ToastMgr>();
    if (!gameObject().GetComponent<SaveNotice>()) gameObject().AddComponent<SaveNotice>();
    Dialog::RegisterTemplate();
    if (!loadingObj) BuildLoadingOverlay();

    RemoteBackendSettings backend;
    backend.url = c.remoteUrl;
    backend.timeoutSeconds = c.remoteTimeoutSeconds;
    backend.maxAnswerBytes = c.remoteMaxAnswerBytes;
    // Without a save folder the cache path keeps its initial value. Joining an empty folder with
    // the file name would give a relative path, which depends on the working directory.
    if (!paths::SaveFolder().empty()) backend.cacheFile = paths::SaveFolder() / c.remoteCacheFile;
    // Created here and not in Start, since InitBackend uses backend_ without a null check.
    backend_ = std::make_unique<RemoteConfigBackend>(std::move(backend));
}

void API::Start() {
    if (loadingObj) loadingObj->SetActive(false);
    if (IsEditor() && DisableAdsFake)
        log::Info("services: development host; every ad is replaced by its immediate fake result");
    InitBackend();
    // The routine checks flags instead of being called back, so it works whether the backend
    // answers before or after this line.
    StartRoutine(WaitFetchCompleted());
    InGameAdService::Initialize(InGameAdUserData{});
}

// Builds a dimmed full-screen canvas under the facade's transform, so it survives scene changes
// together with the facade. It is left inactive until ShowLoading turns it on.
void API::BuildLoadingOverlay() {
    ui::Canvas* canvas =
        ServicesUi::CreateCanvas("Loading", &transform(), ServicesUi::kLoadingOrder);
    Transform* root = &canvas->transform();
    ServicesUi::CreateFill("Dim", root, {0, 0, 0, 0.7f});
    ServicesUi::CreateLabel("Text", root, LanguageManager::Text(kLoadingText), 64);
    loadingObj = &root->gameObject();
    loadingObj->SetActive(false);
}

// A new static member of the facade needs a line here too, or its value leaks from one test into
// the next. Version number -1 makes GetVersionNumber compute again, and resetting gDevelopmentHost
// hands IsEditor back to the configuration.
void API::ResetStatics() {
    IsBannerShowing = true;
    sVersionNumber = -1;
    MessagingToken.clear();
    OnFetchCompleted.clear();
    OnSetDefault.clear();
    EventOnTokenReceived.clear();
    EventOnMessageReceived.clear();
    gDevelopmentHost.reset();
    reviewRequests = 0;
}

void API::RequestReview() {
    ++reviewRequests;
    log::Info("in-app review: requested (no review flow on this platform)");
}

// --- rewarded video -------------------------------------------------------------------------

void API::ShowReward(std::function<void(bool)> callback) {
    // Stored before any of the branches, because CallbackRewardVideo reads the callback from this
    // member and not from an argument.
    onRewardSuccess = std::move(callback);
    if (IsEditor() && DisableAdsFake) {
        CallbackRewardVideo(true);
        return;
    }
    AdMediationManager* m = mediationManager.Get();
    // A video already on its way answers onRewardSuccess, which now is this caller.
    if (m && m->rewardedInProgress()) return;
    if (m && IsRewardLoaded()) {
        // The video can outlast the facade. The Ref lets the late answer be dropped instead of
        // calling into a destroyed object.
        Ref<API> self(this);
        m->ShowAdsReward([self](bool success) {
            if (API* api = self.Get()) api->CallbackRewardVideo(success);
        });
        return;
    }
    if (ToastMgr* toast = ToastMgr::Instance()) toast->Show(kAdsUnavailable);
    // Called through a copy, because the callback may call ShowReward again and so replace the
    // function that is still running.
    if (auto answer = onRewardSuccess) answer(false);
}

// Missing internet wins over everything, even on a development host. With internet, a development
// host reports a video as loaded without asking the wrapper.
bool API::IsRewardLoaded() {
    if (HasTurnOffInternet()) return false;
    if (IsEditor()) return true;
    AdMediationManager* m = mediationManager.Get();
    return m && m->IsRewardAdAvailable();
}

// The end point of a rewarded video, both for the immediate fake result and for the wrapper's
// answer. A failed video leaves the counter alone and posts no event.
void API::CallbackRewardVideo(bool success) {
    if (loadingObj) loadingObj->SetActive(false);
    // A copy: the callback may start the next video, which replaces onRewardSuccess.
    auto answer = onRewardSuccess;
    if (!success) {
        if (answer) answer(false);
        return;
    }
    // Counted before the callback runs, so a callback that reads rewardCount sees the new total:
    // with 4 stored, it reads 5. The UpdateData event follows last, after the callback has granted
    // whatever it grants.
    SetRewardCount(rewardCount() + 1);
    if (answer) answer(true);
    EventDispatcher::PostEvent(EventID::UpdateData, this);
}

// --- interstitial, loading overlay, banner ------------------------------------------------

void API::ShowFull(std::function<void(bool)> onClosed) {
    if (ApiInfor.IsUseInterstitial && !HasTurnOffInternet()) {
        if (IsEditor() && DisableAdsFake) {
            if (onClosed) onClosed(false);
            log::Info("Show Inter");
            return;
        }
        if (AdMediationManager* m = mediationManager.Get()) {
            m->ShowAdsInterstitial(std::move(onClosed));
            return;
        }
    }
    if (onClosed) onClosed(false);
}

void API::ShowRewardOrFail(std::function<void(bool)> callback) {
    if (API* api = Live()) {
        api->ShowReward(std::move(callback));
        return;
    }
    log::Warning("no services facade in the scene, so no rewarded video");
    if (callback) callback(false);
}

void API::ShowFullOrSkip(std::function<void(bool)> onClosed) {
    if (API* api = Live()) {
        api->ShowFull(std::move(onClosed));
        return;
    }
    if (onClosed) onClosed(false);
}

void API::ShowBannerIfLive(BannerPosition position) {
    if (API* api = Live()) api->ShowBanner(position);
}

// A coroutine that takes onClosed by value: the function has to live in the coroutine's own frame,
// as ShowLoading has returned by the time the wait ends.
Routine API::LoadingThen(float seconds, std::function<void()> onClosed) {
    // Real seconds, so a paused or slowed game clock does not keep the overlay on screen.
    co_await WaitRealSeconds{seconds};
    // Checked again after the wait, since the overlay may have gone in the meantime. It is hidden
    // before the callback, so a callback that calls ShowLoading again keeps its own overlay
    // visible.
    if (loadingObj) loadingObj->SetActive(false);
    if (onClosed) onClosed();
}

void API::ShowLoading(std::function<void()> onClosed) {
    if (loadingObj) loadingObj->SetActive(true);
    // TimeLoading comes from the remote record; a negative value is raised to 0, so -2 waits no
    // time instead of passing a negative delay to the routine.
    StartRoutine(LoadingThen(std::max(0.0f, ApiInfor.TimeLoading), std::move(onClosed)));
}

// Needs the banner switch, internet and the flag of the requested place. Top looks at the in-game
// and arena flags, Bottom at the UI flag, and any other position shows nothing.
void API::ShowBanner(BannerPosition position) {
    if (!bannerConfig.useBanner || HasTurnOffInternet()) return;
    if (IsEditor() && DisableAdsFake) {
        log::Info("Show Banner");
        return;
    }
    AdMediationManager* m = mediationManager.Get();
    if (!m) return;
    // Shows the banner and tells listeners, in that order, so that the event goes out after the
    // wrapper has received the request.
    auto show = [&](BannerPosition at) {
        m->ShowAdsBanner(at);
        EventDispatcher::PostEvent(EventID::BannerShowing, this, std::any(true));
    };
    switch (position) {
        case BannerPosition::Top:
            if (bannerConfig.inGameBanner) show(BannerPosition::Top);
            if (bannerConfig.inArenaBanner) show(BannerPosition::Top);
            break;
        case BannerPosition::Bottom:
            if (bannerConfig.inUIBanner) show(BannerPosition::Bottom);
            break;
        default:
            break;
    }
}

void API::HideBanner() {
    IsBannerShowing = false;
    // Without a wrapper there is nothing to hide, but listeners still learn that the banner is
    // gone, through the event posted here.
    if (AdMediationManager* m = mediationManager.Get())
        m->HideAdsBanner();
    else
        EventDispatcher::PostEvent(EventID::BannerShowing, this, std::any(false));
}

// True once the configured interval has passed since the last show, the boundary included: last
// shown at 100 with an interval of 30, it turns true at 130. The last-show time starts at 0, so
// the first interval counts from the start of the game clock.
bool API::IsRewardInterReally() const {
    return Time::SinceStart() - lastTimeShowRewardInter >=
           rewardInterControl.rewardInterstitialInterval;
}

// --- device, store, version -----------------------------------------------------------------

void API::Vibrate(HapticTypes type) {
    if (GameConfig::UseVibrate()) Haptics::Play(type);
}

// Accepts three forms of link. Digits such as "12345" become the dev page with that id, a text
// that already contains the developer page address is returned unchanged, and anything else is
// taken as a developer name and encoded into the query.
std::string API::StoreUrlFor(const std::string& storeLink) {
    const std::string host = ServicesConfig::Current().storeHost;
    if (AllDigits(storeLink)) return "https://" + host + "/store/apps/dev?id=" + storeLink;
    const std::string byName = "https://" + host + "/store/apps/developer?id=";
    if (storeLink.find(byName) != std::string::npos) return storeLink;
    return byName + HttpUrl::EncodeQueryValue(storeLink);
}

// A text that already contains the details page address is returned as it is; otherwise it is
// encoded as the id of that page. This lets the record hold either a bundle id or a full link.
std::string API::GameUrlFor(const std::string& bundleId) {
    const std::string details =
        "https://" + ServicesConfig::Current().storeHost + "/store/apps/details?id=";
    if (bundleId.find(details) != std::string::npos) return bundleId;
    return details + HttpUrl::EncodeQueryValue(bundleId);
}

void API::GotoStore() {
    if (ApiInfor.StoreLink.empty()) {
        log::Warning("GotoStore: the app record has no StoreLink; no page was opened");
        return;
    }
    AllowedLinks::Open(StoreUrlFor(ApiInfor.StoreLink));
}

void API::GotoGame() {
    if (ApiInfor.BundleId.empty()) {
        log::Warning("GotoGame: the app record has no BundleId; no page was opened");
        return;
    }
    AllowedLinks::Open(GameUrlFor(ApiInfor.BundleId));
}

bool API::IsAppInstalled(const std::string& packageId) {
    // Only the phone's package manager can answer; on every other platform nothing is installed.
    log::Debugf("IsAppInstalled({}): no package manager on this platform; answering false",
                packageId);
    return false;
}

// Answers whether the game may go on. A record for another application id answers false; a newer
// version merely offers the update and still answers true. The result does not depend on whether a
// Dialog exists to show the message.
bool API::CheckInfoApp() {
    // The button may be pressed much later, so the handler reaches the facade through a Ref.
    Ref<API> self(this);
    auto gotoGame = [self] {
        if (API* api = self.Get()) api->GotoGame();
    };
    if (ApiInfor.BundleId != ServicesConfig::Current().applicationId) {
        if (Dialog* d = Dialog::Instance())
            d->ShowOneButton("OUT OF DATE",
                             "This version of game is not support. Please download new version",
                             "DOWNLOAD", gotoGame);
        return false;
    }
    // Strictly less: with version code 12 installed, a record of 12 asks nothing and a record of
    // 13 offers the update.
    if (androidVersionCode < ApiInfor.versionCode) {
        if (Dialog* d = Dialog::Instance())
            d->ShowTwoButtons("UPDATE", ApiInfor.whatNewVersion, "NO", nullptr, "YES", gotoGame);
        return true;
    }
    return true;
}

bool API::HasTurnOffInternet() const {
    return !Utilities::IsInternetAvailable();
}

const std::string& API::VersionText() {
    static const std::string text = EF_GAME_VERSION;
    return text;
}

// Splits at the dots and adds the parts from last to first with weights 1, 10, 100 and so on. For
// "2.13.4" that is 4 + 13 * 10 + 2 * 100 = 334. Parts are not limited to one digit, so a part of
// 10 or more carries into the next place.
int API::VersionNumberOf(const std::string& versionText) {
    std::vector<std::string_view> parts;
    std::string_view rest = versionText;
    for (;;) {
        const size_t dot = rest.find('.');
        // With no dot left, substr takes the whole remainder, so a text without dots gives one
        // part and an empty text gives one empty part.
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest = rest.substr(dot + 1);
    }
    int64_t total = 0;
    int64_t weight = 1;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        int value = 0;  // a part that is not a number counts as 0
        // Reads the leading digits and ignores what follows, so "3b" gives 3. A number too large
        // for an int leaves value at 0.
        std::from_chars(it->data(), it->data() + it->size(), value);
        total += static_cast<int64_t>(value) * weight;
        // Checked after each part, so the result stops at INT_MAX and the final cast to int cannot
        // overflow.
        if (total > INT_MAX) return INT_MAX;
        // The weight stops growing one past INT_MAX. From there a part of 1 or more already
        // exceeds the limit, and the product of an int and this weight still fits in 64 bits,
        // however many parts the text has.
        weight = std::min<int64_t>(weight * 10, static_cast<int64_t>(INT_MAX) + 1);
    }
    return static_cast<int>(total);
}

// Computed on first use and cached; a negative value marks "not computed yet".
int API::GetVersionNumber() {
    if (sVersionNumber < 0) sVersionNumber = VersionNumberOf(VersionText());
    return sVersionNumber;
}

// An override from SetDevelopmentHost wins over the configuration. Besides the fake ads, the
// answer decides whether InitAPI changes the console log level.
bool API::IsEditor() {
    return gDevelopmentHost.value_or(ServicesConfig::Current().developmentHost);
}

void API::SetDevelopmentHost(bool developmentHost) {
    gDevelopmentHost = developmentHost;
}

// --- day counters ---------------------------------------------------------------------------

int API::rewardCount() {
    return Prefs::GetInt("rewardCount", 0);
}
void API::SetRewardCount(int value) {
    Prefs::SetInt("rewardCount", value);
}
// "0" stands for "no first day recorded yet"; SetDayAt compares with exactly this text.
std::string API::StartDay() {
    return Prefs::GetString("StartDay", "0");
}
void API::SetStartDay(const std::string& value) {
    Prefs::SetString("StartDay", value);
}
int API::PlayedDay() {
    return Prefs::GetInt("PlayedDay", 0);
}
void API::SetPlayedDay(int value) {
    Prefs::SetInt("PlayedDay", value);
}
int API::StartVersion() {
    return Prefs::GetInt("StartVersion", 0);
}
void API::SetStartVersion(int value) {
    Prefs::SetInt("StartVersion", value);
}

void API::SetDay() {
    SetDayAt(static_cast<std::time_t>(WallClock::UtcNow()));
}

// Reports how many whole days have passed since the first recorded start. The first run stores
// version, date and day 0 and reports "d0". Later runs report a day at most once, and days on
// which the game was not started are skipped: after day 1, a start on day 4 reports "d4" alone.
void API::SetDayAt(std::time_t now) {
    const int version = GetVersionNumber();
    const std::string level = std::to_string(GameConfig::CurrentLevel());
    const std::string start = StartDay();
    if (start == "0") {
        SetStartVersion(version);
        AnalyticsService::LogEvent("cohort_day", "d0", level);
        SetStartDay(DateTimeText::Format(now));
        SetPlayedDay(0);
        return;
    }
    // The count belongs to the version that began it. After an update the stored version differs,
    // so no further cohort days are reported.
    if (StartVersion() != version) return;
    const auto started = DateTimeText::Parse(start);
    if (!started) {
        log::Warningf(
            "day counters: \"StartDay\" holds \"{}\", which is not a date-time; no "
            "cohort day is reported",
            start);
        return;
    }
    // Full 24-hour spans, not calendar days: 47 hours are 169200 s, and 169200 / 86400 gives 1.
    const int64_t days =
        (static_cast<int64_t>(now) - static_cast<int64_t>(*started)) / kSecondsPerDay;
    // A second start on the same day, or a clock set back, gives a number no greater than the
    // stored one and reports nothing. The day is stored before the event is logged.
    if (PlayedDay() < days) {
        SetPlayedDay(static_cast<int>(std::min<int64_t>(days, INT_MAX)));
        AnalyticsService::LogEvent("cohort_day", fmt::format("d{}", days), level);
    }
}

// --- remote configuration -------------------------------------------------------------------

std::string API::GetKey() const {
    return Prefix + "apiInfor" + "_android";
}

void API::ApiDebug(const std::string& text) {
    log::Debugf("Tag Quenzo log {0}", text);
}

// On success the day counters, defaults and fetch are started first and the flags are set
// afterwards. On failure the pair "completed but not successful" is what makes WaitFetchCompleted
// stop waiting at once.
void API::InitBackend() {
    Ref<API> self(this);
    backend_->CheckAndFixDependencies([self](const std::string& status) {
        API* api = self.Get();
        if (!api) return;
        if (status != "available") {
            log::Errorf("Could not resolve all remote configuration dependencies: {}", status);
            api->IsBackendInitCompleted = true;
            api->IsBackendInitSuccess = false;
            return;
        }
        api->OnBackendInitCompleted();
        api->IsBackendInitCompleted = true;
        api->IsBackendInitSuccess = true;
    });
}

// Defaults go in before the fetch starts, so the backend has a value for the record keys even if
// the fetch fails.
void API::OnBackendInitCompleted() {
    SetDay();
    InitDefault();
    FetchData();
    InitMessaging();
}

// Publishes the default copies as JSON text under the same keys that ReadRemoteValues looks up. A
// new remote record needs an entry in both places.
void API::InitDefault() {
    RemoteValues defaults;
    defaults[GetKey()] = RecordJson::WriteText(AndroidApiInfor);
    defaults["game_remote"] = RecordJson::WriteText(gameRemoteDF);
    defaults["Using_Banner_Android"] = RecordJson::WriteText(bannerConfigDF);
    defaults["new_shop_remote"] = RecordJson::WriteText(skinShopRemoteDF);
    defaults["level_remote2"] = RecordJson::WriteText(levelRemoteDF);
    defaults["show_toturial_ABTesting"] = RecordJson::WriteText(showToturialABTestDF);
    defaults["show_popup"] = RecordJson::WriteText(showPopupTestDF);
    defaults["rewardinter_control"] = RecordJson::WriteText(rewardInterControlDF);
    defaults["brivad_testdevice"] = RecordJson::WriteText(testDeviceConfigDF);
    defaults["spin_remote"] = RecordJson::WriteText(spinDf);
    // Listeners run after the built-in entries, so they can add keys or overwrite these. The list
    // is copied because a listener that subscribes another one would otherwise invalidate the
    // loop.
    const auto listeners = OnSetDefault;
    for (const auto& listener : listeners)
        if (listener) listener(defaults);
    backend_->SetDefaults(std::move(defaults));
}

void API::FetchData() {
    ApiDebug("Fetching data...");
    Ref<API> self(this);
    backend_->Fetch(0, [self](FetchTaskState state) {
        if (API* api = self.Get()) api->FetchComplete(state);
    });
}

// The task state is merely logged; what happens next depends on the backend's own fetch status.
void API::FetchComplete(FetchTaskState state) {
    switch (state) {
        case FetchTaskState::Canceled:
            ApiDebug("Fetch canceled.");
            break;
        case FetchTaskState::Faulted:
            ApiDebug("Fetch encountered an error.");
            break;
        case FetchTaskState::Completed:
            ApiDebug("Fetch completed successfully!");
            break;
    }
    const RemoteConfigInfo& info = backend_->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Activated first, because both ReadRemoteValues and KeepAnswerIfGood work on the
            // backend's active values.
            backend_->Activate();
            // An answer that came after the facade stopped waiting is not read into the live
            // records any more, but it is still checked and kept for the next start.
            if (IsRemoteDataReady) KeepAnswerIfGood(ReadRemoteValues(/*apply=*/false));
            ApiDebug(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                 DateTimeText::Format(info.fetchTime)));
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                ApiDebug("Fetch throttled until " + DateTimeText::Format(info.throttledEndTime));
            else
                ApiDebug("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            ApiDebug("Latest Fetch call still pending.");
            break;
    }
    // Set for a failed or cancelled fetch as well. The waiting routine then moves on without
    // sitting out the time limit, and InitAPI parses whatever values the backend holds.
    IsFetchCompleted = true;
}

// Checks once per frame for one of three ends: the fetch finished, the backend is unavailable, or
// the time limit passed. The finished flag is tested first, so an answer that arrives by the frame
// of the deadline is still used.
Routine API::WaitFetchCompleted() {
    const float limit = ServicesConfig::Current().remoteWaitSeconds;
    // Measured on the real clock, so a paused game still reaches the limit.
    const double giveUpAt = Time::RealSinceStart() + limit;
    while (!IsFetchCompleted) {
        const bool backendDown = IsBackendInitCompleted && !IsBackendInitSuccess;
        if (backendDown || Time::RealSinceStart() >= giveUpAt) {
            log::Warningf(
                "remote config: {}; the remote records keep their initial values and "
                "the ads start anyway",
                backendDown ? "the backend is unavailable"
                            : fmt::format("no answer within {} s", limit));
            UseInitialRecords();
            co_return;
        }
        co_await NextFrame{};
    }
    StartAfterFetch();
}

// Listeners run before InitAPI, so at that moment the live records are not filled and
// IsRemoteDataReady is still false. The list is copied so a listener may change it while it is
// being walked.
void API::StartAfterFetch() {
    const auto listeners = OnFetchCompleted;
    for (const auto& listener : listeners)
        if (listener) listener();
    InitAPI();
}

// The path without an answer: the fetch listeners run here too, so code waiting for them is not
// left hanging.
void API::UseInitialRecords() {
    const auto listeners = OnFetchCompleted;
    for (const auto& listener : listeners)
        if (listener) listener();
    // Marks the records as settled. FetchComplete sees this flag when a late answer arrives and
    // then checks that answer without changing values the game already uses.
    IsRemoteDataReady = true;
    InitAds();
}

template <typename R>
int API::ParseKey(const std::string& key, R& live, const R& defaultCopy, bool apply) {
    const std::string value = backend_->GetValue(key);
    const std::optional<std::string> text = APIExtension::CorrectString(std::string_view(value));
    if (apply) ApiDebug(fmt::format("{} {}", key, text ? *text : std::string("null")));
    if (!text) {
        if (apply) {
            log::Warningf("remote config: key \"{}\" has no value; its default copy stays", key);
            live = defaultCopy;
        }
        return 1;
    }
    // Parsed into a fresh record and moved into live at the end, so a value that cannot be parsed
    // does not leave live half filled.
    R parsed;
    std::vector<RecordProblem> problems;
    const Status status = RecordJson::Parse(*text, parsed, problems);
    if (!status) {
        if (apply) {
            log::Warningf("remote config: key \"{}\" is {}; its default copy stays", key,
                          status.error());
            live = defaultCopy;
        }
        return 1;
    }
    if (!apply) return static_cast<int>(problems.size());
    for (const RecordProblem& p : problems)
        log::Warningf("remote config: key \"{}\": member \"{}\" {} and keeps its initial value",
                      key, p.member, p.why);
    live = std::move(parsed);
    return static_cast<int>(problems.size());
}

int API::ReadRemoteValues(bool apply) {
    // Without `apply` the values are only checked, into copies the caller never sees.
    struct Records {
        game::AppInfo app;
        BannerConfig banner;
        GameRemote game;
        SkinShopRemote shop;
        LevelRemote level;
        ShowTutorialABTest tutorial;
        ShowPopupTest popup;
        RewardInterstitialControl rewardInter;
        TestDeviceConfig testDevice;
        SpinConfig spin;
    } scratch;
    // Picks the target by member pointer: the facade's live record with apply, otherwise the
    // matching scratch copy. It returns a reference, so ParseKey writes to the record itself.
    auto into = [&](auto API::*live, auto Records::*copy) -> auto& {
        return apply ? this->*live : scratch.*copy;
    };
    // Failures add up over all the keys, and one bad key does not stop the rest from being read.
    int failures = 0;
    failures += ParseKey(GetKey(), into(&API::ApiInfor, &Records::app), AndroidApiInfor, apply);
    failures += ParseKey("Using_Banner_Android", into(&API::bannerConfig, &Records::banner),
                         bannerConfigDF, apply);
    failures +=
        ParseKey("game_remote", into(&API::gameRemote, &Records::game), gameRemoteDF, apply);
    failures += ParseKey("new_shop_remote", into(&API::skinShopRemote, &Records::shop),
                         skinShopRemoteDF, apply);
    failures +=
        ParseKey("level_remote2", into(&API::levelRemote, &Records::level), levelRemoteDF, apply);
    failures +=
        ParseKey("show_toturial_ABTesting", into(&API::showToturialABTest, &Records::tutorial),
                 showToturialABTestDF, apply);
    failures +=
        ParseKey("show_popup", into(&API::showPopupTest, &Records::popup), showPopupTestDF, apply);
    failures +=
        ParseKey("rewardinter_control", into(&API::rewardInterControl, &Records::rewardInter),
                 rewardInterControlDF, apply);
    failures += ParseKey("brivad_testdevice", into(&API::testDeviceConfig, &Records::testDevice),
                         testDeviceConfigDF, apply);
    failures += ParseKey("spin_remote", into(&API::spinconfig, &Records::spin), spinDf, apply);
    return failures;
}

void API::KeepAnswerIfGood(int failures) {
    // Values from any other source are not a new answer, so there is nothing to cache.
    if (backend_->activeSource() != "fetch") return;
    // Adds the keys the backend skipped itself to those that failed in parsing: 1 failed member
    // and 2 skipped keys make 3, and the answer is not cached.
    const int total = failures + backend_->activeSkippedKeys();
    if (total == 0) {
        backend_->KeepActiveAsLastGood();
        return;
    }
    log::Warningf(
        "remote config: the answer from {} has {} value{} that failed validation; it is not "
        "cached, so the last good answer stays for the next start",
        backend_->url(), total, total == 1 ? "" : "s");
}

// Fills the live records first, because the log level and the ads both read ApiInfor.
void API::InitAPI() {
    const int failures = ReadRemoteValues(/*apply=*/true);
    IsRemoteDataReady = true;
    KeepAnswerIfGood(failures);
    // A development host keeps its console level; elsewhere the record decides between debug and
    // info output.
    if (!IsEditor())
        log::SetConsoleLevel(ApiInfor.IsEnableDebug ? log::Level::Debug : log::Level::Info);
    InitAds();
}

// The flag makes repeated calls harmless: the wrapper is initialised at most once per facade, with
// ApiInfor as it stands at the first call.
void API::InitAds() {
    if (adsStarted_) return;
    adsStarted_ = true;
    if (AdMediationManager* m = mediationManager.Get()) m->Init(ApiInfor);
}

void API::InitMessaging() {
    ApiDebug("Messaging: listening for the token and for messages");
}

void API::ReceiveMessagingToken(const std::string& token) {
    // Stored before the listeners run, so code that subscribes too late can still read the token
    // from here.
    MessagingToken = token;
    const auto listeners = EventOnTokenReceived;
    for (const auto& l : listeners)
        if (l) l(token);
}

// The message is passed on and not stored, so without a listener it is lost.
void API::ReceiveMessage(const std::string& message) {
    const auto listeners = EventOnMessageReceived;
    for (const auto& l : listeners)
        if (l) l(message);
}

void API::LoadDefaultRecords() {
    const auto file = paths::Content(kDefaultsFile);
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    // Size and nesting depth are checked before the parser sees the text. If either check fails,
    // doc stays null and the object test below reports it.
    const bool readable = text && ContentFile::CheckJsonNesting(*text);
    // Parsing with exceptions off turns malformed text into a discarded value, which also fails
    // the object test.
    const nlohmann::json doc =
        readable ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        log::Errorf("{}: {}; the default remote records keep their initial values", file.string(),
                    readable ? "not a JSON object" : "cannot be read");
        return;
    }
    // Reads one named record. An absent name is accepted silently, a value that is not an object
    // is logged and skipped, and a bad member affects that member alone.
    auto read = [&](const char* name, auto& record) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            log::Errorf("{}: \"{}\" must be an object; it keeps its initial values", file.string(),
                        name);
            return;
        }
        for (const RecordProblem& p : RecordJson::Read(*it, record))
            log::Errorf("{}: \"{}.{}\" {}; it keeps its initial value", file.string(), name,
                        p.member, p.why);
    };
    read("AndroidApiInfor", AndroidApiInfor);
    read("IosApiInfor", IosApiInfor);
    read("bannerConfigDF", bannerConfigDF);
    read("gameRemoteDF", gameRemoteDF);
    read("skinShopRemoteDF", skinShopRemoteDF);
    read("levelRemoteDF", levelRemoteDF);
    read("showToturialABTestDF", showToturialABTestDF);
    read("showPopupTestDF", showPopupTestDF);
    read("testDeviceConfigDF", testDeviceConfigDF);
    read("rewardInterControlDF", rewardInterControlDF);
    read("spinDf", spinDf);
}

// --- spreadsheet rows -----------------------------------------------------------------------

std::string API::SheetUrl(const std::string& sheetId, const std::string& gridId) {
    return fmt::format("https://{}/spreadsheet/ccc?key={}&usp=sharing&output=csv&id=KEY&gid={}",
                       ServicesConfig::Current().sheetHost, sheetId, gridId);
}

// Fetches a sheet as text. Any failure, from a bad address to an HTTP error, reaches the callback
// as an empty text, so callers have a single failure case to handle.
void API::LoadWebClient(const std::string& sheetId, const std::string& gridId,
                        std::function<void(const std::string&)> callback) {
    // The ids go into the URL unescaped, so their form is checked before it is built.
    if (!SheetIdForm(sheetId) || !AllDigits(gridId) ||
        ServicesConfig::Current().sheetHost.empty()) {
        log::Warningf(
            "spreadsheet: sheet \"{}\" grid \"{}\" is not a valid address (44-character "
            "document id, decimal sheet id, spreadsheet host set); nothing was read",
            sheetId, gridId);
        // Goes through the main thread queue instead of calling back from inside this function, so
        // the caller can finish its own step first.
        MainThreadQueue::Post([callback] {
            if (callback) callback({});
        });
        return;
    }
    const std::string url = SheetUrl(sheetId, gridId);
    const ServicesConfig& c = ServicesConfig::Current();
    HttpClient::Get(url, HttpLimits{c.remoteTimeoutSeconds, c.sheetMaxAnswerBytes},
                    [url, callback](const HttpResponse& r) {
                        if (!r.ok()) {
                            // A status of 0 means there is no HTTP code to show, so the client's
                            // error text is logged instead.
                            log::Warningf("spreadsheet: {} could not be read ({})", url,
                                          r.status ? fmt::format("HTTP {}", r.status) : r.error);
                            if (callback) callback({});
                            return;
                        }
                        if (callback) callback(r.body);
                    });
}

// A parse error is logged, but the callback still receives the rows in the result. They belong to
// this handler, so a callback that needs them later must copy them.
void API::GetTable(const std::string& sheetId, const std::string& gridId,
                   std::function<void(const SheetRows&)> callback) {
    LoadWebClient(sheetId, gridId, [callback](const std::string& text) {
        SheetTable::Parsed parsed = SheetTable::Parse(text);
        if (!parsed.error.empty()) log::Warningf("spreadsheet: {}", parsed.error);
        if (callback) callback(parsed.rows);
    });
}

void API::ApplySheetRows(game::AppInfo& record, const SheetRows& rows, int rowIndex) {
    // The negative test comes before the cast, since -1 as size_t would be a huge index. With 3
    // rows, indexes 0 to 2 are valid, and the row must also have a first cell.
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows.size() ||
        rows[static_cast<size_t>(rowIndex)].empty())
        log::Warningf("spreadsheet: the sheet has no row {}; AppName stays \"{}\"", rowIndex,
                      record.AppName);
    else
        record.AppName = rows[static_cast<size_t>(rowIndex)][0];
    // Set even when the row is missing, so the record names this application in both cases.
    record.BundleId = ServicesConfig::Current().applicationId;
}

// The record is passed as a member pointer and resolved when the rows arrive. A reference to the
// record would dangle if the facade were destroyed during the download.
void API::LoadAdsIDFromGoogleSheet(game::AppInfo API::*which, bool isAndroid) {
    const ServicesConfig& c = ServicesConfig::Current();
    Ref<API> self(this);
    GetTable(isAndroid ? c.AndroidSheetId : c.IOSSheetId, isAndroid ? c.AndroidGridId : c.IOSGridId,
             [self, which](const SheetRows& rows) {
                 if (API* api = self.Get())
                     ApplySheetRows(api->*which, rows, ServicesConfig::Current().rowIndex);
             });
}

}  // namespace ef::game
