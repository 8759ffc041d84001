// Interstitial spacing, retries and audio; banner flags and positions; ad revenue events.
#include "tests/game/services/ServicesFixture.hpp"

namespace ef::game::test {
namespace {

// Start turns banners and rewarded videos off, so interstitials are the one ad kind these tests
// leave switched on. A test that needs a rewarded video or failing loads calls StartFacade itself.
// Count compares whole strings, so a call must be given exactly as the fake network records it, ad
// unit included.
class InterstitialTest : public ServicesFixture {
  protected:
    API* Start(int interval = 10) {
        return StartFacade([&](API& a) {
            a.AndroidApiInfor.InterstitialInterval = interval;
            a.AndroidApiInfor.IsUseBanner = a.AndroidApiInfor.IsUseReward = false;
        });
    }
    // Shows an interstitial and waits out the loading overlay; answers onClosed's value.
    std::vector<bool> ShowFullAndWait() {
        // A vector and not a bool, so that comparing with {true} or {false} also proves the
        // callback ran exactly once: no answer gives {} and a second one gives two entries. The
        // lambda holds this local by reference, so the answer has to arrive within the half second
        // run below.
        std::vector<bool> closed;
        api->ShowFull([&](bool shown) { closed.push_back(shown); });
        RunSeconds(0.5f);
        return closed;
    }
    int Count(const std::string& call) {
        return static_cast<int>(std::count(net->calls.begin(), net->calls.end(), call));
    }
};

TEST_F(InterstitialTest, FirstIsAllowedAtOnceAndTheNextNeedTheIntervalOfScaledTime) {
    Start(10);
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{true});
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false});
    // Paused: real time passes, scaled time does not, so the spacing is not over.
    ef::Time::SetTimeScale(0);
    // Twelve real seconds are more than the interval of 10, so a spacing measured in real time
    // would let the next attempt through.
    RunSeconds(12);
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false});
    ef::Time::SetTimeScale(1);
    RunSeconds(10);
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{true});
    // Four attempts were made and two reached the network: a refused one is answered without a
    // show call.
    EXPECT_EQ(Count("ShowInterstitial " + config.interstitialID), 2);
}

// A rewarded video is an ad the player has just sat through: no interstitial follows it within
// the interval, not even the first one after start; one interstitial after another still needs
// the interval too.
TEST_F(InterstitialTest, NoInterstitialWithinTheIntervalAfterARewardedVideo) {
    // Start would switch rewarded videos off, and ShowReward needs them here.
    StartFacade([](API& a) {
        a.AndroidApiInfor.InterstitialInterval = 10;
        a.AndroidApiInfor.IsUseBanner = false;
    });
    std::vector<bool> rewarded;
    api->ShowReward([&](bool ok) { rewarded.push_back(ok); });
    RunSeconds(0.5f);
    ASSERT_EQ(rewarded, std::vector<bool>{true});
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false}) << "right after the video";
    // Counted from the request for the video, 0.5 + 0.5 + 8.5 s puts the next attempt at 9.5 s.
    // That attempt runs half a second itself, so the allowed one comes at 10.5 s. It also shows
    // that a refusal does not restart the interval: counted from the refusal at 9.5 s, only one
    // second would have passed.
    RunSeconds(8.5f);
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false}) << "9.5 s after";
    RunSeconds(0.5f);
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{true}) << "10 s after";
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false}) << "and again the interval";
}

TEST_F(InterstitialTest, MutesTheGameWhileShownAndReportsImpressionAndClick) {
    Start();
    // Keeps the ad open until Close is called. Otherwise it would end by itself within the half
    // second, and the muted state between showing and closing could not be checked.
    net->holdOnScreen = true;
    std::vector<bool> closed;
    api->ShowFull([&](bool shown) { closed.push_back(shown); });
    RunSeconds(0.5f);
    EXPECT_EQ(core.masterVolumes, std::vector<float>{0});
    EXPECT_EQ(core.appOpenTimerResets, 2) << "shown and displayed: no app-open ad follows";
    net->Click();
    net->Close();
    // The recorder keeps every volume in order, so {0, 1} means one mute and one restore, with
    // nothing set in between by the click.
    EXPECT_EQ(core.masterVolumes, (std::vector<float>{0, 1}));
    EXPECT_EQ(core.appOpenTimerResets, 3) << "closed";
    EXPECT_EQ(closed, std::vector<bool>{true});
    std::vector<std::string> names;
    // The "@" marks events of the attribution kind, so the one list below checks both the order of
    // the queue and which kind each event has.
    for (const QueuedEvent& e : Queued())
        names.push_back((e.kind == AnalyticsKind::Attribution ? "@" : "") + e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"cohort_day", "Inter_Impression", "Ads_Impression",
                                               "@tok101", "quorvane_revenue", "Inter_Click",
                                               "Ads_Click", "@tok100"}));
}

TEST_F(InterstitialTest, RefusedWithoutTheRecordFlagOrNetworkAndFakedOnTheDevelopmentHost) {
    StartFacade([](API& a) { a.AndroidApiInfor.IsUseInterstitial = false; });
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false});
    // The setup wrote to AndroidApiInfor, but the running facade is changed through ApiInfor. With
    // the flag on again, the missing network is the only reason left for the next refusal.
    api->ApiInfor.IsUseInterstitial = true;
    network = false;
    EXPECT_EQ(ShowFullAndWait(), std::vector<bool>{false});
    network = true;
    API::SetDevelopmentHost(true);
    std::vector<bool> closed;
    // No frames run before the check: on the development host the answer comes inside the call
    // itself, and it is false because no ad was shown.
    api->ShowFull([&](bool shown) { closed.push_back(shown); });
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(logs.Contains("Show Inter"));
    api->ShowFull();  // no callback: nothing to answer, nothing breaks
    // The count covers the whole test, so neither the two refusals nor the two development host
    // calls reached the network.
    EXPECT_EQ(Count("ShowInterstitial " + config.interstitialID), 0);
}

TEST_F(InterstitialTest, RetryDelayDoublesFromTwoSecondsAndStopsAtSixtyFour) {
    // The delay is 2 to the power of the attempt, capped at attempt 6: attempt 5 gives 32, 6 gives
    // 64 and 7 stays at 64. Attempt 20 would give over a million seconds without the cap.
    const std::vector<std::pair<int, float>> table{{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                   {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempt, seconds] : table)
        EXPECT_EQ(AdMediationManager::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST_F(InterstitialTest, FailedLoadsAreRetriedAfterTheDoublingDelay) {
    // The failures are set inside the setup because the first load already happens during the
    // start, as the count of 1 just below shows. 1000 is far more than the nine loads watched
    // here, so no load succeeds and ends the series.
    StartFacade([&](API& a) {
        a.AndroidApiInfor.IsUseBanner = a.AndroidApiInfor.IsUseReward = false;
        net->failLoads = 1000;
    });
    const std::string load = "LoadInterstitial " + config.interstitialID;
    EXPECT_EQ(Count(load), 1);
    // One load has failed, so the first wait is RetryDelaySeconds(1), which is 2 s.
    EXPECT_EQ(wrapper().retryAttempt, 1);
    // The real time of every load: the gaps between them are the retry delays.
    std::vector<double> at{ef::Time::RealSinceStart()};
    // Nine load times give the eight gaps compared below. The first entry is the load made during
    // the start; after each frame, a count above the number of stored times means a new load.
    while (at.size() < 9) {
        rt->RunFrames(1);
        if (Count(load) > static_cast<int>(at.size())) at.push_back(ef::Time::RealSinceStart());
        // The eight waits add up to 254 s, so the limit of 400 leaves room and still ends the loop
        // if no further load comes.
        ASSERT_LT(ef::Time::RealSinceStart(), 400) << "the retries stopped";
    }
    // Loads are noticed only after a whole frame, so each gap may be off by a frame or so; the
    // tolerance of 0.05 s covers that.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.05) << "retry " << i + 1;
    EXPECT_EQ(wrapper().retryAttempt, 9);
}

class BannerTest : public ServicesFixture {};

TEST_F(BannerTest, FlagsDecideWhichBannerIsShownAndHowOftenItIsPosted) {
    struct Case {
        bool inGame, inArena, inUI;
        BannerPosition position;
        int shows;
        AdViewPosition at;
    };
    // Top is posted once for inGame and once more for inArena, so both flags together give two
    // shows. Bottom listens to inUI alone, and the corner and centre positions show nothing even
    // with every flag set.
    const Case cases[] = {
        {true, true, false, BannerPosition::Top, 2, AdViewPosition::TopCenter},
        {true, false, false, BannerPosition::Top, 1, AdViewPosition::TopCenter},
        {false, true, false, BannerPosition::Top, 1, AdViewPosition::TopCenter},
        {false, false, true, BannerPosition::Top, 0, AdViewPosition::TopCenter},
        {false, false, true, BannerPosition::Bottom, 1, AdViewPosition::BottomCenter},
        {true, true, false, BannerPosition::Bottom, 0, AdViewPosition::TopCenter},
        {true, true, true, BannerPosition::TopLeft, 0, AdViewPosition::TopCenter},
        {true, true, true, BannerPosition::Center, 0, AdViewPosition::TopCenter},
    };
    StartFacade();
    const std::string show = "ShowBanner " + config.bannerID;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.inGame << k.inArena << k.inUI << " position "
                                          << static_cast<int>(k.position));
        // BannerConfig takes the UI flag before the arena flag, while Case lists the arena first.
        // Passing the members in Case's order would swap the two.
        api->bannerConfig = BannerConfig{k.inGame, k.inUI, k.inArena, true};
        // One facade serves every row, so the records are cleared each time. The position goes
        // back to TopCenter, which is why rows with no show expect TopCenter: it means the
        // position was left alone.
        net->calls.clear();
        net->bannerPosition = AdViewPosition::TopCenter;
        bannerPosts.clear();
        api->ShowBanner(k.position);
        EXPECT_EQ(std::count(net->calls.begin(), net->calls.end(), show), k.shows);
        EXPECT_EQ(bannerPosts, std::vector<bool>(static_cast<size_t>(k.shows), true));
        EXPECT_EQ(net->bannerPosition, k.at);
    }
}

TEST_F(BannerTest, UseBannerAndTheNetworkGateEveryBanner) {
    StartFacade();
    // Each of the three calls has just one thing against it: first useBanner, then the network,
    // then the development host. The checks at the end therefore cover all three together.
    api->bannerConfig = BannerConfig{true, true, true, false};
    api->ShowBanner(BannerPosition::Top);
    api->bannerConfig.useBanner = true;
    network = false;
    api->ShowBanner(BannerPosition::Top);
    network = true;
    API::SetDevelopmentHost(true);
    api->ShowBanner(BannerPosition::Top);
    EXPECT_TRUE(bannerPosts.empty());
    EXPECT_FALSE(net->bannerVisible);
}

TEST_F(BannerTest, HideClearsTheFlagPostsFalseAndHidesIt) {
    StartFacade();
    // With a single flag set, Top posts exactly once, which gives the one true before the false
    // from HideBanner.
    api->bannerConfig = BannerConfig{true, false, false, true};
    // The flag is already true before any banner is shown, so it does not tell whether one is
    // visible; HideBanner is what clears it.
    EXPECT_TRUE(API::IsBannerShowing);
    api->ShowBanner(BannerPosition::Top);
    EXPECT_TRUE(net->bannerVisible);
    api->HideBanner();
    EXPECT_FALSE(API::IsBannerShowing);
    EXPECT_FALSE(net->bannerVisible);
    EXPECT_EQ(bannerPosts, (std::vector<bool>{true, false}));
}

TEST_F(BannerTest, ServicePositionsFollowTheMappingTable) {
    using B = BannerPosition;
    using V = AdViewPosition;
    // Center has no place of its own and goes to BottomCenter, as does the value 9 made by a cast.
    // This is the mapping alone: ShowBanner posts nothing for Center, as the flags test shows.
    const std::pair<B, V> table[] = {
        {B::Top, V::TopCenter},         {B::Bottom, V::BottomCenter},
        {B::TopLeft, V::TopLeft},       {B::TopRight, V::TopRight},
        {B::BottomLeft, V::BottomLeft}, {B::BottomRight, V::BottomRight},
        {B::Center, V::BottomCenter},   {static_cast<B>(9), V::BottomCenter}};
    for (auto [in, out] : table)
        EXPECT_EQ(AdMediationManager::ServicePosition(in), out) << static_cast<int>(in);
}

TEST_F(BannerTest, LoadFailureCreatesTheBannerAgainWithItsExtraParameter) {
    StartFacade([&](API& a) {
        a.AndroidApiInfor.IsUseInterstitial = a.AndroidApiInfor.IsUseReward = false;
        // Exactly one load fails. Interstitials and rewarded videos are off so that the failure
        // falls on the banner, whose second creation then succeeds.
        net->failLoads = 1;
    });
    EXPECT_EQ(net->bannersCreated, 2);
    const std::vector<std::string> expected{
        "CreateBanner " + config.bannerID,
        "SetBannerExtraParameter " + config.bannerID + " adaptive_banner=false",
        "CreateBanner " + config.bannerID};
    // Three neighbouring calls are compared from the first creation on, so the extra parameter
    // must be set between the two creations with no other call among them.
    auto first = std::find(net->calls.begin(), net->calls.end(), expected[0]);
    ASSERT_NE(first, net->calls.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 3), expected);
}

TEST_F(BannerTest, RevenueEventCarriesSixParametersInOrder) {
    StartFacade();
    api->bannerConfig = BannerConfig{true, false, false, true};
    api->ShowBanner(BannerPosition::Top);
    const auto events = Queued();
    auto it = std::find_if(events.begin(), events.end(),
                           [](const QueuedEvent& e) { return e.name == "quorvane_revenue"; });
    ASSERT_NE(it, events.end());
    std::vector<std::string> names;
    // The names are compared in order first, because the value checks below pick parameters by
    // position. A value of another type makes std::get throw and fails the test as well. For the
    // amount only the type is checked.
    for (const AnalyticsParameter& p : it->params) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_id",
                                               "ad_format", "currency", "value"}));
    EXPECT_EQ(std::get<std::string>(it->params[0].value), "quorvane");
    EXPECT_EQ(std::get<std::string>(it->params[1].value), "instant");
    EXPECT_EQ(std::get<std::string>(it->params[2].value), config.bannerID);
    EXPECT_EQ(std::get<std::string>(it->params[4].value), "USD");
    EXPECT_TRUE(std::holds_alternative<double>(it->params[5].value));
}

}  // namespace
}  // namespace ef::game::test
