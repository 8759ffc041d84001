// The rewarded-video flow of the facade and the mediation wrapper, over the instant provider.
#include "tests/game/services/ServicesFixture.hpp"

#include "game/services/ToastMgr.hpp"

namespace ef::game::test {
namespace {

// Drives rewarded videos from ShowReward to the caller's answer. A test starts the facade, asks
// for a video and runs frames while the loading overlay gives way to the ad; the instant provider
// then finishes, fails or waits for the test to act. The outcome is read from the caller's
// answers, the reward count, the UpdateData posts and the provider's call list. Provider switches
// that concern loading are set before the ads start, those that concern display before ShowReward.
class RewardedVideoTest : public ServicesFixture {
  protected:
    // Answers of one ShowReward caller.
    struct Caller {
        // A list and not a flag, so that a missing answer and a second answer both show up.
        std::vector<bool> answers;
        std::function<void(bool)> callback() {
            // The callback holds `this`, so a Caller must stay in place and outlive the request it
            // was passed to.
            return [this](bool ok) { answers.push_back(ok); };
        }
    };
};

TEST_F(RewardedVideoTest, EarnedVideoGrantsAfterTheLoadingOverlayOnRealTime) {
    StartFacade();
    Caller c;
    // Paused game: the overlay and the ad run on real time.
    ef::Time::SetTimeScale(0);
    api->ShowReward(c.callback());
    // No frame has run since the request: the overlay is up at once, but the ad has not started
    // and nobody has been answered.
    EXPECT_TRUE(api->loadingObj->activeSelf());
    EXPECT_FALSE(net->showing());
    EXPECT_TRUE(c.answers.empty());
    // 0.5 s becomes 31 frames: 0.5 * 60 rounds to 30, and one is added.
    RunSeconds(0.5f);
    EXPECT_FALSE(api->loadingObj->activeSelf());
    EXPECT_EQ(c.answers, std::vector<bool>{true});
    EXPECT_EQ(API::rewardCount(), 1);
    EXPECT_EQ(updateDataPosts, 1);
    const auto names = QueuedNames();
    for (const char* expected :
         {"Reward_Impression", "Ads_Impression", "RewardVideoAd", "Reward_Completed"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    // The time scale is global. The checks above are non-fatal, so this line is reached even when
    // one of them fails.
    ef::Time::SetTimeScale(1);
}

TEST_F(RewardedVideoTest, VideoClosedBeforeTheRewardAnswersFalseAndGrantsNothing) {
    StartFacade();
    // Keeps the ad on screen until the test ends it, which makes the order of reward and close the
    // test's choice.
    net->holdOnScreen = true;
    Caller c;
    api->ShowReward(c.callback());
    RunSeconds(0.5f);
    // Closing means something only if the ad really is up, so the test stops here otherwise.
    ASSERT_TRUE(net->showing());
    net->Close();
    EXPECT_EQ(c.answers, std::vector<bool>{false});
    EXPECT_EQ(API::rewardCount(), 0);
    EXPECT_EQ(updateDataPosts, 0);
}

TEST_F(RewardedVideoTest, SecondCallerBeforeTheFirstFinishesIsTheOnlyOneAnswered) {
    StartFacade();
    net->holdOnScreen = true;
    Caller first, second;
    api->ShowReward(first.callback());
    RunSeconds(0.5f);
    api->ShowReward(second.callback());
    net->Reward();
    net->Close();
    // The later request replaces the waiting callback instead of queueing behind it. The first
    // caller hears nothing, not even false.
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, std::vector<bool>{true});
    EXPECT_EQ(API::rewardCount(), 1);
    // The second request did not start another video.
    EXPECT_EQ(std::count(net->calls.begin(), net->calls.end(), "ShowRewardedAd " + config.rewardID),
              1);
}

TEST_F(RewardedVideoTest, UnavailableVideoShowsTheToastAndAnswersFalse) {
    struct Case {
        const char* name;
        bool network;
        int failLoads;
    };
    for (const Case& k : {Case{"no network", false, 0}, Case{"not loaded", true, 1000}}) {
        SCOPED_TRACE(k.name);
        // `network` refers to the connection flag of the test's core services, so it has to be set
        // before the facade starts.
        network = k.network;
        StartFacade([&](API& a) {
            // With the other formats off, only rewarded loads use up the failures. A failed load
            // is repeated at once, so 1000 is meant to outlast every retry in this test.
            a.AndroidApiInfor.IsUseBanner = a.AndroidApiInfor.IsUseInterstitial = false;
            net->failLoads = k.failLoads;
        });
        Caller c;
        api->ShowReward(c.callback());
        rt->RunFrames(2);
        EXPECT_EQ(c.answers, std::vector<bool>{false});
        ASSERT_NE(ToastMgr::Instance(), nullptr);
        EXPECT_TRUE(ToastMgr::Instance()->visible());
        EXPECT_EQ(ToastMgr::Instance()->text(), "Video Ads are unavailable at the moment");
        ef::GameObject::Destroy(&api->gameObject());
        rt->RunFrames(1);
        // The provider went away with the facade that owned it; the next pass sets the pointer
        // again.
        net = nullptr;
    }
}

TEST_F(RewardedVideoTest, DisplayFailureAnswersFalseAndRestoresTheVolume) {
    StartFacade();
    net->failDisplays = 1;
    Caller c;
    api->ShowReward(c.callback());
    RunSeconds(0.5f);
    EXPECT_EQ(c.answers, std::vector<bool>{false});
    // One recorded change, to 1: the failed display ends at full volume and sets it only once.
    EXPECT_EQ(core.masterVolumes, std::vector<float>{1});
    EXPECT_FALSE(api->loadingObj->activeSelf());
    // The next video works.
    api->ShowReward(c.callback());
    // A second request shows that the failure left nothing behind that blocks the next video.
    RunSeconds(0.5f);
    EXPECT_EQ(c.answers, (std::vector<bool>{false, true}));
}

TEST_F(RewardedVideoTest, DevelopmentHostGrantsAtOnceWithoutAnAd) {
    API::SetDevelopmentHost(true);
    StartFacade();
    Caller c;
    api->ShowReward(c.callback());
    // No frame has run, so the answer came from within ShowReward itself.
    EXPECT_EQ(c.answers, std::vector<bool>{true});
    EXPECT_EQ(API::rewardCount(), 1);
    EXPECT_TRUE(api->IsRewardLoaded());
    EXPECT_EQ(std::count_if(net->calls.begin(), net->calls.end(),
                            [](const std::string& s) { return s.rfind("ShowRewardedAd", 0) == 0; }),
              0);
}

TEST_F(RewardedVideoTest, RewardedLoadFailureLoadsAgainAtOnce) {
    StartFacade([&](API& a) {
        // The single failure must hit the rewarded load; with the other formats on, one of them
        // could use it up first.
        a.AndroidApiInfor.IsUseBanner = a.AndroidApiInfor.IsUseInterstitial = false;
        net->failLoads = 1;
    });
    rt->RunFrames(1);
    // The failed first load was followed by a second one without a delay, which succeeded.
    EXPECT_EQ(std::count(net->calls.begin(), net->calls.end(), "LoadRewardedAd " + config.rewardID),
              2);
    EXPECT_TRUE(wrapper().IsRewardAdAvailable());
}

TEST_F(RewardedVideoTest, NoFetchAnswerWithinTheWaitStartsTheAdsOnInitialValues) {
    // The backend reports itself unavailable: no fetch ever completes.
    ef::GameObject* go = ef::GameObject::Create("API");
    api = go->AddComponent<API>();
    auto instant = std::make_unique<InstantAdNetwork>();
    net = instant.get();
    api->mediationManager->SetNetwork(std::move(instant));
    // Set before the first frame, ahead of Start. StartFacade is not used, because it runs frames
    // before it returns.
    api->backend()->dependencyStatus = "unavailable";
    rt->RunFrames(4);
    EXPECT_FALSE(api->IsFetchCompleted);
    // Ready means that the waiting is over, not that data arrived: the flag is true although no
    // fetch completed.
    EXPECT_TRUE(api->IsRemoteDataReady);
    EXPECT_TRUE(wrapper().sdkInitialized());
    EXPECT_EQ(api->gameRemote.MagnetTime, 90);
    EXPECT_FALSE(api->ApiInfor.IsUseReward);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "unavailable"));
}

}  // namespace
}  // namespace ef::game::test
