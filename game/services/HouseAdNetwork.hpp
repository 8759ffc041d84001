#pragma once
// HouseAdNetwork: the default ad provider, our own house ads. No network is contacted.
//   - A requested ad "loads" after loadDelaySeconds of real time (or fails, when failLoads).
//   - An interstitial or a rewarded video is the full-screen HouseAdOverlay: a card promoting
//     one of the game's features (the cards of services.json that can be opened now, in turn;
//     without one, a card for the game itself), a countdown on real time and a close button.
//     A click on a feature's card opens its scene once the ad has closed. A rewarded video earns
//     its reward only when its countdown ends; closing it earlier closes it without one. The
//     overlay closes itself closeAfterEndSeconds after the countdown (never when negative).
//   - The app-open ad is the same overlay showing the game's own card, closable at once; it
//     closes itself when its countdown (appOpenSeconds) ends.
//   - The banner is the HouseAdBanner strip at the requested edge, promoting a card that can be
//     opened; a click opens its scene at once. With no such card it loads but stays hidden.
//   - Notifications follow AdNetwork.hpp's order; revenue is 0 US dollars, network "house";
//     a banner reports its revenue when a loaded banner is first on screen.
// Everything advances in Update(realSeconds), so ads run while the game is paused.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Object.hpp"
#include "game/services/AdNetwork.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef {
class Transform;
}

namespace ef::game {

class HouseAdOverlay;
class HouseAdBanner;

class HouseAdNetwork final : public AdNetwork {
  public:
    struct Settings {
        float loadDelaySeconds = 1.5f;
        float interstitialSeconds = 5;
        float rewardedSeconds = 15;
        float closeAfterEndSeconds = 5;
        float appOpenSeconds = 3;
        bool failLoads = false;
        bool failDisplays = false;
        std::vector<HouseAdCard> cards;
    };
    static Settings FromConfig(const ServicesConfig& config);

    // The overlay and the banner are built under `uiParent` when first needed.
    HouseAdNetwork(Settings settings, Transform* uiParent);
    ~HouseAdNetwork() override;

    Settings& settings() { return settings_; }

    const char* Name() const override { return "house"; }
    void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string&) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void SetMuted(bool) override {}
    void Initialize() override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&,
                                 const std::string&) override {}

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void SetAppOpenListener(AppOpenAdListener* listener) override { appOpenListener_ = listener; }
    void LoadAppOpenAd(const std::string& adUnitId, bool landscape) override;
    void ShowAppOpenAd() override;

    void Update(float realSeconds) override;

    // The overlay's close button and card (also reachable through the overlay's buttons).
    void Close();
    void ClickCard();

    HouseAdOverlay* overlay() const;
    HouseAdBanner* banner() const;
    bool showing() const { return showing_.has_value(); }

  private:
    enum class Format { Banner, Interstitial, Rewarded, AppOpen };
    struct PendingLoad {
        Format format;
        std::string adUnitId;
        float secondsLeft;  // real seconds
    };
    struct Showing {
        bool rewarded;
        std::string adUnitId;
        float secondsLeft;  // of the countdown, real seconds
        bool finished = false;
        float sinceEnd = 0;  // real seconds since the countdown ended
        std::string opens;   // the promoted scene ("" for the game itself)
        bool clicked = false;
        bool appOpen = false;
    };

    void StartLoad(Format format, const std::string& adUnitId);
    void FinishLoad(const PendingLoad& load);
    void Show(bool rewarded, const std::string& adUnitId);
    void RefreshBanner();
    AdInfo Info(Format format, const std::string& adUnitId) const;
    HouseAdOverlay& EnsureOverlay();
    HouseAdBanner& EnsureBanner();
    // The next card whose scene can be opened now, in turn; nullptr when there is none.
    const HouseAdCard* NextCard();
    static bool CanOpen(const HouseAdCard& card);
    static void Open(const std::string& scene);
    void ClickBanner();

    Settings settings_;
    Transform* uiParent_;
    AdNetworkListener* listener_ = nullptr;
    AppOpenAdListener* appOpenListener_ = nullptr;
    bool appOpenReady_ = false;
    bool initializePending_ = false;
    std::vector<PendingLoad> loads_;
    std::set<std::string> interstitialReady_;
    std::set<std::string> rewardedReady_;
    std::string bannerUnit_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool bannerPaid_ = false;                // the loaded banner has reported its revenue
    std::optional<HouseAdCard> bannerCard_;  // what the loaded banner promotes
    AdViewPosition bannerPosition_ = AdViewPosition::TopCenter;
    std::optional<Showing> showing_;
    size_t nextCard_ = 0;
    Ref<HouseAdOverlay> overlay_;
    Ref<HouseAdBanner> banner_;
};

}  // namespace ef::game
