#pragma once
// API: the services facade, the one door through which game code reaches ads, analytics,
// haptics, store links and the remote configuration (API::Instance()->ShowReward(...)).
//
// It lives on an object of the first scene and keeps that object across scene loads (its state
// belongs to the process). On start it hides the loading overlay, starts the remote
// configuration backend (SetDay, defaults, fetch, messaging) and waits for the fetch; then it
// runs the OnFetchCompleted listeners, parses every remote key into its live record
// (IsRemoteDataReady) and starts the mediation wrapper.
//
// If the fetch has not finished after ServicesConfig's remoteWaitSeconds of real time (or the
// backend is unavailable), the live records keep their initial values and the wrapper starts
// anyway, so the game never waits on the network.
//
// Remote values are parsed leniently: a member that is absent, of the wrong type or outside its
// range (RemoteRecords.hpp) keeps the record's initial value (logged with its key); a value that
// is empty or not a JSON object leaves that key's default copy in place, with a log line naming
// the key. A fetched answer is cached as the last good one only when nothing of it failed.
//
// Every rewarded video goes through ShowReward; its callback receives true exactly when the
// reward was earned. Only the most recent caller is answered.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/Haptics.hpp"
#include "game/services/RemoteConfigBackend.hpp"
#include "game/services/RemoteRecords.hpp"
#include "game/services/SheetTable.hpp"

namespace ef::game {

class API final : public SceneSingleton<API> {
    EF_COMPONENT(API)
  public:
    // --- scene values (services.json "facade" at Awake) ------------------------------------
    Ref<GameObject> loadingObj;  // full-screen "loading" overlay; built at Awake when unset
    bool DisableAdsFake = true;
    std::string Prefix;
    int androidVersionCode = 0;

    // --- remote records: default copies (content/config/remote_defaults.json) ---------------
    game::AppInfo AndroidApiInfor;
    game::AppInfo IosApiInfor;
    BannerConfig bannerConfigDF;
    GameRemote gameRemoteDF;
    SkinShopRemote skinShopRemoteDF;
    LevelRemote levelRemoteDF;
    ShowTutorialABTest showToturialABTestDF;
    ShowPopupTest showPopupTestDF;
    TestDeviceConfig testDeviceConfigDF;
    RewardInterstitialControl rewardInterControlDF;
    SpinConfig spinDf;

    // --- live records, filled by the fetch -------------------------------------------------
    game::AppInfo ApiInfor;
    BannerConfig bannerConfig;
    GameRemote gameRemote;
    SkinShopRemote skinShopRemote;
    LevelRemote levelRemote;
    ShowTutorialABTest showToturialABTest;
    ShowPopupTest showPopupTest;
    RewardInterstitialControl rewardInterControl;
    TestDeviceConfig testDeviceConfig;
    SpinConfig spinconfig;

    Ref<AdMediationManager> mediationManager;
    std::function<void(bool)> onRewardSuccess;
    float lastTimeShowRewardInter = 0;  // scaled game seconds
    static inline bool IsBannerShowing = true;
    static inline int sVersionNumber = -1;

    // --- backend flags (only move forward) ----------------------------------------------------
    bool IsBackendInitCompleted = false;
    bool IsBackendInitSuccess = false;
    bool IsFetchCompleted = false;
    bool IsRemoteDataReady = false;
    static inline std::string MessagingToken;
    static inline std::vector<std::function<void()>> OnFetchCompleted;
    static inline std::vector<std::function<void(RemoteValues& defaults)>> OnSetDefault;
    static inline std::vector<std::function<void(const std::string& token)>> EventOnTokenReceived;
    static inline std::vector<std::function<void(const std::string& message)>>
        EventOnMessageReceived;

    static constexpr const char* kAdsUnavailable = "Video Ads are unavailable at the moment";

    // --- lifecycle ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;

    // --- ads --------------------------------------------------------------------------------
    void ShowReward(std::function<void(bool)> callback);
    bool IsRewardLoaded();
    void CallbackRewardVideo(bool success);
    void ShowFull(std::function<void(bool)> onClosed = nullptr);
    void ShowLoading(std::function<void()> onClosed);
    void ShowBanner(BannerPosition position);
    void HideBanner();
    bool IsRewardInterReally() const;

    // The same requests from parts of the game that may run in a scene without the facade
    // (it is made with the game's first scene): the live facade answers; without one a
    // rewarded video fails at once (with a warning), an interstitial closes at once unshown and
    // a banner is not shown. None of them makes a facade.
    static void ShowRewardOrFail(std::function<void(bool)> callback);
    static void ShowFullOrSkip(std::function<void(bool)> onClosed);
    static void ShowBannerIfLive(BannerPosition position);
    // A live record of the live facade (API::RecordOf(&API::gameRemote)), or the record's
    // initial value without a facade.
    template <typename R>
    static const R& RecordOf(R API::*record) {
        static const R initial{};
        const API* facade = Live();
        return facade ? facade->*record : initial;
    }

    // --- device, store, version ---------------------------------------------------------------
    // Haptic feedback, played while "UseVibrate" is on; the facade's own state plays no part,
    // so it answers the same with or without a live facade.
    static void Vibrate(HapticTypes type);
    // The platform's in-app review flow; its errors are ignored. The desktop has none: a log
    // line says it was asked for, and reviewRequests counts the requests of the process.
    static void RequestReview();
    static inline int reviewRequests = 0;
    void GotoStore();
    void GotoGame();
    bool IsAppInstalled(const std::string& packageId);
    bool CheckInfoApp();
    bool HasTurnOffInternet() const;
    static int GetVersionNumber();
    // The version text folded into one number (1.2.3 -> 123, 1.10.2 -> 202).
    static int VersionNumberOf(const std::string& versionText);
    static const std::string& VersionText();
    static bool IsEditor();
    static void SetDevelopmentHost(bool developmentHost);
    static bool IsAndroid() { return true; }
    static bool IsIOS() { return false; }
    // The store pages GotoStore / GotoGame open for a StoreLink / BundleId.
    static std::string StoreUrlFor(const std::string& storeLink);
    static std::string GameUrlFor(const std::string& bundleId);

    // --- day counters and their settings keys ----------------------------------------------
    static int rewardCount();
    static void SetRewardCount(int value);
    static std::string StartDay();
    static void SetStartDay(const std::string& value);
    static int PlayedDay();
    static void SetPlayedDay(int value);
    static int StartVersion();
    static void SetStartVersion(int value);
    void SetDay();
    // SetDay with `now` as the present (seconds since 1970).
    static void SetDayAt(std::time_t now);

    // --- remote configuration ---------------------------------------------------------------
    void InitBackend();
    void OnBackendInitCompleted();
    void InitDefault();
    void FetchData();
    void FetchComplete(FetchTaskState state);
    Routine WaitFetchCompleted();
    void InitAPI();
    void InitAds();
    std::string GetKey() const;
    void InitMessaging();
    static void ApiDebug(const std::string& text);
    RemoteConfigBackend* backend() const { return backend_.get(); }

    // Forwarded push-messaging notifications (no push service in this build calls them).
    static void ReceiveMessagingToken(const std::string& token);
    static void ReceiveMessage(const std::string& message);

    // --- spreadsheet rows ------------------------------------------------------------------
    static void GetTable(const std::string& sheetId, const std::string& gridId,
                         std::function<void(const SheetRows&)> callback);
    static void LoadWebClient(const std::string& sheetId, const std::string& gridId,
                              std::function<void(const std::string&)> callback);
    static std::string SheetUrl(const std::string& sheetId, const std::string& gridId);
    // Reads the app name into the record `which` of this facade (AndroidApiInfor, ...).
    void LoadAdsIDFromGoogleSheet(game::AppInfo API::*which, bool isAndroid);
    // The step above on rows already read: AppName from row rowIndex, BundleId = this app.
    static void ApplySheetRows(game::AppInfo& record, const SheetRows& rows, int rowIndex);

    // Loads the default copies from content/config/remote_defaults.json (the initial values
    // stay for anything it cannot give).
    void LoadDefaultRecords();

    // Puts the process-wide values back to their start (tests).
    static void ResetStatics();

  private:
    // Reads the value of `key` into `live` and answers how many of its parts failed (a value
    // that is empty or not a JSON object counts one, each member skipped one). Without `apply`
    // nothing is logged and `live` is left alone: the value is only checked.
    template <typename R>
    int ParseKey(const std::string& key, R& live, const R& defaultCopy, bool apply);
    // Every key into its live record (apply) or only checked; answers the failures in all.
    int ReadRemoteValues(bool apply);
    // Caches the active fetched answer when it had no failure; otherwise says why it was not.
    void KeepAnswerIfGood(int failures);
    void UseInitialRecords();
    void StartAfterFetch();
    void BuildLoadingOverlay();
    Routine LoadingThen(float seconds, std::function<void()> onClosed);

    std::unique_ptr<RemoteConfigBackend> backend_;
    bool adsStarted_ = false;
};

}  // namespace ef::game
