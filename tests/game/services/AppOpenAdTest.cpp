// The app-open ad: shown once its first load is in, on return to the foreground only while the
// ad is fresh and 20 seconds of game time from any other ad; the game waits under it and gets
// back the time scale it had.
#include "tests/game/services/ServicesFixture.hpp"

#include "engine/time/WallClock.hpp"
#include "game/GameCoreServices.hpp"
#include "game/services/AppOpenAdManager.hpp"

namespace ef::game::test {
namespace {

constexpr EpochSeconds kT0 = 1'800'000'000;

class AppOpenAdTest : public ServicesFixture {
  protected:
    AppOpenAdTest() { ef::WallClock::SetNow(kT0); }
    ~AppOpenAdTest() override { ef::WallClock::SetNow(std::nullopt); }

    // The facade, then the manager on its object; with `showFirst` false the first ad only
    // loads.
    AppOpenAdManager& Start(bool showFirst) {
        StartFacade([](API& a) { a.AndroidApiInfor.IsUseBanner = false; });
        m = api->gameObject().AddComponent<AppOpenAdManager>();
        m->canShowFirstTime = showFirst;
        rt->RunFrames(2);
        return *m;
    }
    int Count(const std::string& call) {
        return static_cast<int>(std::count_if(net->calls.begin(), net->calls.end(),
                                              [&](const std::string& c) { return c == call; }));
    }
    std::string Load() const { return "LoadAppOpenAd " + m->AD_UNIT_ID + " landscape"; }
    void ReturnToForeground() { m->OnApplicationPause(false); }

    AppOpenAdManager* m = nullptr;
};

TEST_F(AppOpenAdTest, TheFirstLoadedAdShowsAtOnceAndAnotherIsLoadedWhenItCloses) {
    Start(true);
    EXPECT_EQ(Count(Load()), 2) << "the first, and the next after the dismiss";
    EXPECT_EQ(Count("ShowAppOpenAd"), 1);
    EXPECT_TRUE(m->splAdsShowed);
    EXPECT_FALSE(m->canShowFirstTime);
    EXPECT_TRUE(logs.Contains("Displayed app open ad"));
    EXPECT_TRUE(logs.Contains("Recorded ad impression"));
    EXPECT_TRUE(logs.Contains("Received paid event. (currency: USD, value: 0"));
    EXPECT_TRUE(logs.Contains("Closed app open ad"));
    const std::vector<std::string> events = QueuedNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "AppOpen_Impression"), 1);
    // Right after it the next one waits its 20 seconds and is kept, not reloaded.
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 1);
    EXPECT_EQ(Count(Load()), 2);
    RunSeconds(21);
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 2);
}

TEST_F(AppOpenAdTest, AnAdOlderThanFourHoursIsNotShownAndANewOneLoads) {
    Start(false);
    ASSERT_TRUE(m->ad);
    ef::WallClock::SetNow(kT0 + 4 * 3600 + 1);
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 0);
    EXPECT_EQ(Count(Load()), 2);
    EXPECT_EQ(m->loadTime, kT0 + 4 * 3600 + 1);
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 1) << "the fresh one";
}

// The mediation wrapper restarts the spacing through the game's core services on every video.
TEST_F(AppOpenAdTest, NoAppOpenAdWithinTwentySecondsOfAnotherVideo) {
    GameCoreServices game;
    CoreServices::Install(&game);
    Start(false);
    RunSeconds(25);
    std::vector<bool> rewarded;
    api->ShowReward([&](bool ok) { rewarded.push_back(ok); });
    RunSeconds(0.5f);
    ASSERT_EQ(rewarded, std::vector<bool>{true});
    RunSeconds(15);
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 0) << "15 s after the video";
    EXPECT_EQ(Count(Load()), 1) << "the valid ad is kept";
    RunSeconds(6);
    ReturnToForeground();
    EXPECT_EQ(Count("ShowAppOpenAd"), 1);
    CoreServices::Install(&core);
}

TEST_F(AppOpenAdTest, TheGameWaitsUnderTheAdAndGetsBackTheTimeScaleItHad) {
    Start(false);
    net->holdOnScreen = true;
    struct Case {
        float before;
        const char* what;
    };
    for (const Case c : {Case{0.0f, "paused under the pause page"}, Case{1.0f, "running"}}) {
        RunSeconds(21);
        ef::Time::SetTimeScale(c.before);
        m->timeInterval = -30;  // the spacing is not what this test is about
        m->ShowAdIfAvailable();
        ASSERT_TRUE(net->showingAppOpen()) << c.what;
        EXPECT_EQ(ef::Time::TimeScale(), 0.0f) << c.what;
        net->CloseAppOpen();
        EXPECT_EQ(ef::Time::TimeScale(), c.before) << c.what;
        EXPECT_FALSE(m->isShowingAd);
        ef::Time::SetTimeScale(1);
    }
}

TEST_F(AppOpenAdTest, AFailedLoadIsLoggedAndTriedAgainAfterAMinute) {
    StartFacade([](API& a) { a.AndroidApiInfor.IsUseBanner = false; });
    net->failLoads = 1;
    m = api->gameObject().AddComponent<AppOpenAdManager>();
    rt->RunFrames(2);
    EXPECT_TRUE(logs.Contains("Failed to load the ad. (reason: injected failure)"));
    RunSeconds(59);
    EXPECT_EQ(Count(Load()), 1);
    RunSeconds(2);
    EXPECT_EQ(Count("ShowAppOpenAd"), 1) << "the first ad, once it has loaded";
    EXPECT_EQ(Count(Load()), 3) << "the failed one, the retry, the next after the dismiss";
}

}  // namespace
}  // namespace ef::game::test
