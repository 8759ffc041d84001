// The house-ads provider on the canvas: delayed loads, the full-screen card with its countdown,
// the reward only at the end, closing early, the banner strip, and injected failures, each
// reported to the listener in the order a real network reports them.
#include "tests/game/services/ServicesFixture.hpp"

#include "game/localization/LanguageManager.hpp"
#include "game/services/HouseAdBanner.hpp"
#include "game/services/HouseAdNetwork.hpp"
#include "game/services/HouseAdOverlay.hpp"

namespace ef::game::test {
namespace {

// Writes down every notification by name.
struct Recorder : AdNetworkListener {
    // Kept in order of arrival. Tests compare the whole list, so an extra, missing or misplaced
    // notification fails them too.
    std::vector<std::string> seen;
    void OnSdkInitialized() override { seen.push_back("Initialized"); }
    void OnBannerLoaded(const AdInfo&) override { seen.push_back("BannerLoaded"); }
    void OnBannerLoadFailed(const std::string&, const std::string&) override {
        seen.push_back("BannerLoadFailed");
    }
    void OnBannerClicked(const AdInfo&) override { seen.push_back("BannerClicked"); }
    void OnBannerRevenuePaid(const AdInfo&) override { seen.push_back("BannerRevenue"); }
    void OnInterstitialLoaded(const AdInfo&) override { seen.push_back("InterLoaded"); }
    void OnInterstitialLoadFailed(const std::string&, const std::string&) override {
        seen.push_back("InterLoadFailed");
    }
    void OnInterstitialDisplayed(const AdInfo&) override { seen.push_back("InterDisplayed"); }
    void OnInterstitialDisplayFailed(const AdInfo&, const std::string&) override {
        seen.push_back("InterDisplayFailed");
    }
    void OnInterstitialClicked(const AdInfo&) override { seen.push_back("InterClicked"); }
    void OnInterstitialHidden(const AdInfo&) override { seen.push_back("InterHidden"); }
    void OnInterstitialRevenuePaid(const AdInfo&) override { seen.push_back("InterRevenue"); }
    void OnRewardedLoaded(const AdInfo&) override { seen.push_back("RewardedLoaded"); }
    void OnRewardedLoadFailed(const std::string&, const std::string&) override {
        seen.push_back("RewardedLoadFailed");
    }
    void OnRewardedDisplayed(const AdInfo&) override { seen.push_back("RewardedDisplayed"); }
    void OnRewardedDisplayFailed(const AdInfo&, const std::string&) override {
        seen.push_back("RewardedDisplayFailed");
    }
    void OnRewardedClicked(const AdInfo&) override { seen.push_back("RewardedClicked"); }
    void OnRewardedHidden(const AdInfo&) override { seen.push_back("RewardedHidden"); }
    void OnRewardedReceivedReward(const AdInfo&) override { seen.push_back("Reward"); }
    void OnRewardedRevenuePaid(const AdInfo&) override { seen.push_back("RewardedRevenue"); }
};

// Runs a HouseAdNetwork directly, without the facade or the wrapper. Its clock moves only through
// Advance, while scene changes need the runtime's own frames.
class HouseAdsTest : public ServicesFixture {
  protected:
    static constexpr const char* kSpinScene = "SpinScene";
    HouseAdsTest() {
        HouseAdNetwork::Settings s;
        // Short, different times, so that a check can tell which one has run out: one second to
        // load, two for an interstitial, three for a rewarded video.
        s.loadDelaySeconds = 1;
        s.interstitialSeconds = 2;
        s.rewardedSeconds = 3;
        // A negative value leaves a finished card on screen until someone closes it. Tests of the
        // automatic closing set their own value.
        s.closeAfterEndSeconds = -1;
        // A card whose scene the game has (one without a row of the table reads as written).
        s.cards = {{"幸运转盘", "每天转一转", kSpinScene}};
        rt->scenes().RegisterNamed(kSpinScene, [](ef::Scene&) { return ef::Status{}; });
        // The expected texts below are in the interface language, so it must be chosen before a
        // card is built.
        CustomLocalization::SetLanguage(LanguageManager::kInterfaceLanguage);
        ui = ef::GameObject::Create("UiRoot");
        house = std::make_unique<HouseAdNetwork>(s, &ui->transform());
        // The listener goes in before Initialize, which is why "Initialized" is the first entry of
        // every recorded list.
        house->SetListener(&rec);
        house->Initialize();
    }
    // Destroys the network while the fixture's runtime and the UI root it was given still exist.
    ~HouseAdsTest() override { house.reset(); }
    // Advances in whole steps, rounding up: 1.05 seconds takes eleven steps of 0.1, so 1.1 seconds
    // pass. The small tolerance stops float error from adding a step when the time is an exact
    // multiple, so 0.9 stays at nine steps.
    void Advance(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) house->Update(step);
    }

    Recorder rec;
    ef::GameObject* ui = nullptr;
    std::unique_ptr<HouseAdNetwork> house;
};

TEST_F(HouseAdsTest, RewardedVideoLoadsAfterTheDelayAndRewardsOnlyWhenTheCountdownEnds) {
    house->LoadRewardedAd("r");
    // Nine steps fall short of the one-second load delay; the two added below bring it to 1.1
    // seconds.
    Advance(0.9f);
    EXPECT_FALSE(house->IsRewardedAdReady("r"));
    Advance(0.2f);
    EXPECT_TRUE(house->IsRewardedAdReady("r"));
    house->ShowRewardedAd("r");
    ASSERT_NE(house->overlay(), nullptr);
    EXPECT_TRUE(house->overlay()->visible());
    EXPECT_EQ(house->overlay()->titleText(), "幸运转盘");
    EXPECT_EQ(house->overlay()->countdownText(), "3 秒后获得奖励");
    Advance(1.05f);
    // 1.1 of 3 seconds have passed. The 1.9 left are shown rounded up, as 2.
    EXPECT_EQ(house->overlay()->countdownText(), "2 秒后获得奖励");
    EXPECT_EQ(house->overlay()->closeText(), "关闭") << "closing now gives the reward up";
    // The click is reported at once, but the scene it leads to opens only after the card has
    // closed, so the countdown and the reward are not cut short.
    house->ClickCard();
    Advance(2);
    // 3.1 seconds in all: the reward is granted at the end of the countdown, before the card is
    // closed, hence "Reward" ahead of "RewardedHidden".
    EXPECT_EQ(house->overlay()->countdownText(), "已获得奖励");
    EXPECT_EQ(house->overlay()->closeText(), "跳过") << "the ad may be skipped now";
    house->overlay()->closeButton()->onClick.Invoke();
    EXPECT_FALSE(house->overlay()->visible());
    // Advance only updates the network; the scene change takes a frame of the runtime.
    rt->RunFrames(1);
    EXPECT_EQ(rt->scenes().activeScene()->name(), kSpinScene) << "the clicked card's scene opens";
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"Initialized", "RewardedLoaded",
                                                  "RewardedDisplayed", "RewardedRevenue",
                                                  "RewardedClicked", "Reward", "RewardedHidden"}));
    EXPECT_FALSE(house->IsRewardedAdReady("r")) << "a shown ad is used up";
}

// App-open ads report through a listener interface of their own, so they get a recorder apart from
// the mediation one. Comparing both lists shows that neither hears the other's events.
struct AppOpenRecorder : AppOpenAdListener {
    std::vector<std::string> seen;
    void OnAppOpenLoaded() override { seen.push_back("Loaded"); }
    void OnAppOpenPresented() override { seen.push_back("Presented"); }
    void OnAppOpenImpression() override { seen.push_back("Impression"); }
    void OnAppOpenPaid(const std::string&, double) override { seen.push_back("Paid"); }
    void OnAppOpenDismissed() override { seen.push_back("Dismissed"); }
    void OnAppOpenFailedToPresent(const std::string&) override { seen.push_back("Failed"); }
};

// The app-open ad is the game's own full-screen card, skippable at once, gone by itself after
// its seconds; the mediation listener hears nothing of it.
TEST_F(HouseAdsTest, AppOpenAdIsAFullScreenCardThatClosesItself) {
    AppOpenRecorder open;
    house->SetAppOpenListener(&open);
    house->settings().appOpenSeconds = 2;
    // Nothing is loaded yet, so this gives the first "Failed".
    house->ShowAppOpenAd();
    house->LoadAppOpenAd("o", true);
    Advance(1.1f);
    house->ShowAppOpenAd();
    ASSERT_NE(house->overlay(), nullptr);
    EXPECT_TRUE(house->overlay()->visible());
    // The card promotes the game itself, not the card from the settings.
    EXPECT_EQ(house->overlay()->titleText(), "Ember & Frost");
    EXPECT_EQ(house->overlay()->closeText(), "跳过");
    // 2.1 seconds outlast the two set above. The ad closes although closeAfterEndSeconds is
    // negative, so that setting does not govern app-open ads.
    Advance(2.1f);
    EXPECT_FALSE(house->overlay()->visible());
    // The ad was used up by its one showing; without a new load this gives the final "Failed".
    house->ShowAppOpenAd();
    EXPECT_EQ(open.seen, (std::vector<std::string>{"Failed", "Loaded", "Presented", "Impression",
                                                   "Paid", "Dismissed", "Failed"}));
    EXPECT_EQ(rec.seen, std::vector<std::string>{"Initialized"});
    // The recorder is a local and is gone before the network is, so the pointer must be taken
    // back.
    house->SetAppOpenListener(nullptr);
}

TEST_F(HouseAdsTest, ClosingBeforeTheEndEarnsNothing) {
    house->LoadRewardedAd("r");
    Advance(1.1f);
    house->ShowRewardedAd("r");
    // Half a second short of the three the reward needs.
    Advance(2.5f);
    house->Close();
    // Runs well past the point where the countdown would have ended, to show that a closed ad does
    // not pay out late.
    Advance(2);
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "Reward"), 0);
    EXPECT_EQ(rec.seen.back(), "RewardedHidden");
}

TEST_F(HouseAdsTest, InterstitialClosesItselfAfterItsCountdownWhenSetTo) {
    // Read when the ad runs, so it may be changed after the network was built.
    house->settings().closeAfterEndSeconds = 0.5f;
    house->LoadInterstitial("i");
    Advance(1.1f);
    house->ShowInterstitial("i");
    EXPECT_EQ(house->overlay()->countdownText(), "2 秒");
    // Two seconds of countdown plus 0.5 until closing make 2.5, which 2.7 passes.
    Advance(2.7f);
    EXPECT_FALSE(house->showing());
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"Initialized", "InterLoaded", "InterDisplayed",
                                                  "InterRevenue", "InterHidden"}));
}

// An ad promotes only what the game can show now: a card whose scene is a stand-in, or has no
// scene, is never shown, and the banner then stays hidden; a clicked banner opens its scene.
TEST_F(HouseAdsTest, OnlyWhatCanBeOpenedIsPromotedAndABannerClickOpensIt) {
    rt->scenes().RegisterNamed("Arena", [](ef::Scene&) { return ef::Status{}; });
    rt->scenes().MarkStandIn("Arena");
    house->settings().cards = {{"宠物", "孵化宠物蛋", ""}, {"竞技场", "挑战首领", "Arena"}};
    house->CreateBanner("b", AdViewPosition::BottomCenter);
    house->ShowBanner("b");
    Advance(1.1f);
    // Either form is accepted: a strip that was never created or one that stays hidden.
    EXPECT_TRUE(house->banner() == nullptr || !house->banner()->visible())
        << "nothing it could open";
    house->LoadInterstitial("i");
    Advance(1.1f);
    house->ShowInterstitial("i");
    EXPECT_EQ(house->overlay()->titleText(), "Ember & Frost") << "the game itself instead";
    house->Close();

    rt->scenes().RegisterNamed("Arena", [](ef::Scene&) { return ef::Status{}; });  // it lands
    // No ShowBanner follows, yet the strip appears once loaded: the earlier request to show it
    // still stands.
    house->CreateBanner("b", AdViewPosition::BottomCenter);
    Advance(1.1f);
    ASSERT_NE(house->banner(), nullptr);
    EXPECT_TRUE(house->banner()->visible());
    house->banner()->onClick();
    // As with a clicked card, the scene opens on a frame of the runtime.
    rt->RunFrames(1);
    EXPECT_EQ(rt->scenes().activeScene()->name(), "Arena");
    EXPECT_EQ(rec.seen.back(), "BannerClicked");
}

TEST_F(HouseAdsTest, InjectedFailuresAreReportedLikeANetworks) {
    // Failed loads also take the load delay, and they are reported in the order they were
    // requested.
    house->settings().failLoads = true;
    house->LoadInterstitial("i");
    house->LoadRewardedAd("r");
    house->CreateBanner("b", AdViewPosition::TopCenter);
    Advance(1.1f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"Initialized", "InterLoadFailed",
                                                  "RewardedLoadFailed", "BannerLoadFailed"}));
    house->settings().failLoads = false;
    // Loading works again and only the display fails, so the ad is ready when ShowRewardedAd is
    // called; the failure leaves no card on screen.
    house->settings().failDisplays = true;
    house->LoadRewardedAd("r");
    Advance(1.1f);
    house->ShowRewardedAd("r");
    EXPECT_EQ(rec.seen.back(), "RewardedDisplayFailed");
    EXPECT_FALSE(house->showing());
    // Showing what was never loaded fails the same way.
    house->settings().failDisplays = false;
    house->ShowInterstitial("i");
    EXPECT_EQ(rec.seen.back(), "InterDisplayFailed");
}

TEST_F(HouseAdsTest, BannerStripShowsAtTheRequestedEdgeOnceLoaded) {
    house->CreateBanner("b", AdViewPosition::BottomCenter);
    // Asking before the load is done is remembered: the strip appears by itself when the ad
    // arrives.
    house->ShowBanner("b");
    EXPECT_TRUE(house->banner() == nullptr || !house->banner()->visible())
        << "not before it has loaded";
    Advance(1.1f);
    house->HideBanner("b");
    house->ShowBanner("b");  // seen again: the same ad earns only once
    ASSERT_NE(house->banner(), nullptr);
    EXPECT_TRUE(house->banner()->visible());
    EXPECT_EQ(house->banner()->position(), AdViewPosition::BottomCenter);
    // Moves the visible strip without loading again, which would add a second "BannerLoaded" to
    // the list below.
    house->UpdateBannerPosition("b", AdViewPosition::TopCenter);
    EXPECT_EQ(house->banner()->position(), AdViewPosition::TopCenter);
    house->HideBanner("b");
    EXPECT_FALSE(house->banner()->visible());
    // Hiding and showing the banner again added neither a load nor a second revenue event.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"Initialized", "BannerLoaded", "BannerRevenue"}));
}

// The whole path a player sees: facade, wrapper, loading overlay, house ad, reward.
TEST_F(ServicesFixture, HouseAdThroughTheFacadeGrantsAfterTheCountdown) {
    config.adProvider = "house";
    config.houseLoadDelaySeconds = 0.5f;
    config.houseRewardedSeconds = 2;
    config.houseCloseAfterEndSeconds = 0.5f;
    // Installed before the API object is created, so that the facade starts with the house
    // provider and not with the fixture's default.
    ServicesConfig::Install(config);
    ef::GameObject* go = ef::GameObject::Create("API");
    api = go->AddComponent<API>();
    // Half a second of loading overlay comes between ShowReward and the ad. It is set before the
    // first frame runs.
    api->AndroidApiInfor.TimeLoading = 0.5f;
    api->AndroidApiInfor.IsUseReward = true;
    // One second covers the load delay of 0.5.
    RunSeconds(1);
    ASSERT_TRUE(api->IsRewardLoaded());
    std::vector<bool> answers;
    api->ShowReward([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(api->loadingObj->activeSelf());
    // Just past the loading time, so the overlay has given way to the ad.
    RunSeconds(0.6f);
    // The cast yields null for any other provider, so this also proves that the configuration took
    // effect.
    auto* house = dynamic_cast<HouseAdNetwork*>(wrapper().network());
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->overlay()->visible());
    // About 1.1 of the 2 seconds have run; the caller must not have an answer yet.
    RunSeconds(1);
    EXPECT_TRUE(answers.empty());
    // About 2.7 seconds since the ad appeared, past the two of the countdown and the 0.5 until it
    // closes. The callback has then run exactly once.
    RunSeconds(1.6f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(API::rewardCount(), 1);
}

}  // namespace
}  // namespace ef::game::test
