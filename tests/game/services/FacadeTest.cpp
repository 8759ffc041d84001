// The facade's device, store and version operations and the day counters.
#include "tests/game/services/ServicesFixture.hpp"

#include "game/core/GameConfig.hpp"
#include "game/services/DateTimeText.hpp"
#include "game/services/Dialog.hpp"
#include "game/services/Haptics.hpp"
#include "game/services/SaveNotice.hpp"

namespace ef::game::test {
namespace {

// Exercises the API facade through what a player or the store would see: notices, dialogs,
// launched links and queued events. Tests of instance behaviour first call StartFacade, which sets
// api and can adjust its records through a callback; the version, day and link helpers are static
// and are called without it. Links are recorded by the fixture as argument lists, program first
// and address second, so no browser is involved. Time passes only when a test runs frames or
// seconds.
class FacadeTest : public ServicesFixture {};

TEST_F(FacadeTest, WhatHappenedToTheSaveIsShownInTheWindowUntilItsTimeIsUp) {
    // Added before the facade starts, as happens when the save is opened first; the notice must
    // wait until there is something to show it.
    store->AddNotice({StoreNotice::Kind::SetAside, "/save/settings.db",
                      "/save/settings.db.damaged-20270102-223000", "the file is empty (0 bytes)"});
    StartFacade();
    SaveNotice* notice = api->gameObject().GetComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr) << "the facade carries the notice for the whole run";
    rt->RunFrames(1);
    EXPECT_TRUE(notice->visible());
    EXPECT_NE(notice->text().find("kept as /save/settings.db.damaged-20270102-223000"),
              std::string::npos)
        << notice->text();
    // One second past the display time, so the check does not sit on the boundary.
    RunSeconds(SaveNotice::kShowSeconds + 1);
    EXPECT_FALSE(notice->visible());

    // A write that fails later in the run is shown as it happens.
    store->AddNotice({StoreNotice::Kind::SaveFailing, "/save/settings.db", {}, "disk full"});
    // One frame is enough for a new notice to be picked up.
    rt->RunFrames(1);
    EXPECT_TRUE(notice->visible());
    EXPECT_NE(notice->text().find("Saving to /save failed (disk full)"), std::string::npos)
        << notice->text();
    EXPECT_EQ(notice->text().find("kept as"), std::string::npos) << "a notice is shown once";
}

// The table fits one rule: take the parts from the left, multiply the sum so far by ten and add
// the next part. 1.10.2 gives (1 * 10 + 10) * 10 + 2 = 202, a shorter version gets fewer digits
// (2.0 is 20), and a part that is not a number counts as 0, so 1.x.3 is 103.
TEST_F(FacadeTest, VersionTextFoldsIntoOneNumber) {
    const std::pair<const char*, int> table[] = {{"1.2.3", 123}, {"1.10.2", 202}, {"2.0", 20},
                                                 {"1.0.0", 100}, {"7", 7},        {"0.1.0", 10},
                                                 {"1.x.3", 103}};
    for (auto [text, number] : table) EXPECT_EQ(API::VersionNumberOf(text), number) << text;
    // The build's own number is computed once and cached.
    EXPECT_EQ(API::GetVersionNumber(), API::VersionNumberOf(API::VersionText()));
    EXPECT_EQ(API::sVersionNumber, API::GetVersionNumber());
}

TEST_F(FacadeTest, DayCountersReportTheFirstRunAndEachNewWholeDay) {
    // The level becomes the value of each cohort event, hence the 7 in "d0=7".
    GameConfig::SetCurrentLevel(7);
    const std::time_t start = DateTimeText::Parse("2024-03-01 10:00:00").value();
    // The first call records the start version and start day and reports day 0; later calls
    // measure from that moment.
    API::SetDayAt(start);
    EXPECT_EQ(API::StartVersion(), API::GetVersionNumber());
    EXPECT_EQ(API::StartDay(), "2024-03-01 10:00:00");
    EXPECT_EQ(API::PlayedDay(), 0);
    constexpr std::time_t day = 24 * 60 * 60;
    // 86,399 seconds after the start still counts as day 0, which has been reported, so nothing is
    // queued.
    API::SetDayAt(start + day - 1);       // not yet a whole day
    // Days are counted in full 24-hour spans from the start time. Jumping from day 0 to day 3
    // reports only d3; the days in between are not filled in.
    API::SetDayAt(start + 3 * day + 5);   // day 3
    API::SetDayAt(start + 3 * day + 50);  // day 3 again: already reported
    EXPECT_EQ(API::PlayedDay(), 3);
    std::vector<std::string> reported;
    for (const QueuedEvent& e : Queued()) {
        ASSERT_EQ(e.name, "cohort_day");
        ASSERT_EQ(e.params.size(), 1u);
        reported.push_back(e.params[0].name + "=" + std::get<std::string>(e.params[0].value));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"d0=7", "d3=7"}));
}

TEST_F(FacadeTest, ADifferentStartVersionNeverReportsACohortDayAgain) {
    API::SetStartDay("2024-03-01 10:00:00");
    // The start day alone would make this day 19. The differing start version is what suppresses
    // both the event and the day counter.
    API::SetStartVersion(API::GetVersionNumber() + 1);
    API::SetDayAt(DateTimeText::Parse("2024-03-20 10:00:00").value());
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(API::PlayedDay(), 0);
}

TEST_F(FacadeTest, StoreLinksTakeTheirFormFromTheRecord) {
    // A record made of digits goes to the "dev" page, other text to the "developer" page with its
    // space encoded as %20, and a complete address is passed through unchanged.
    EXPECT_EQ(API::StoreUrlFor("5700313618786177705"),
              "https://store.test/store/apps/dev?id=5700313618786177705");
    EXPECT_EQ(API::StoreUrlFor("Ember Studio"),
              "https://store.test/store/apps/developer?id=Ember%20Studio");
    EXPECT_EQ(API::StoreUrlFor("https://store.test/store/apps/developer?id=Ember"),
              "https://store.test/store/apps/developer?id=Ember");
    EXPECT_EQ(API::GameUrlFor("com.emberfrost.test"),
              "https://store.test/store/apps/details?id=com.emberfrost.test");
    EXPECT_EQ(API::GameUrlFor("https://store.test/store/apps/details?id=x.y"),
              "https://store.test/store/apps/details?id=x.y");

    // "123" is all digits, so GotoStore has to take the "dev" form.
    StartFacade([](API& a) { a.AndroidApiInfor.StoreLink = "123"; });
    api->GotoStore();
    api->GotoGame();
    const auto launched = links.Opened(2);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{links.program,
                                                     "https://store.test/store/apps/dev?id=123"}));
    EXPECT_EQ(launched[1][1], "https://store.test/store/apps/details?id=com.emberfrost.test");
}

TEST_F(FacadeTest, CheckInfoAppOpensTheOutOfDateOrUpdateDialog) {
    // Equal version codes mean the game is current: the check passes and no dialog appears.
    StartFacade([](API& a) { a.androidVersionCode = a.AndroidApiInfor.versionCode = 10; });
    EXPECT_TRUE(api->CheckInfoApp());
    EXPECT_FALSE(Dialog::Instance()->visible());

    // A newer version on record only offers an update. CheckInfoApp still returns true, so the
    // player may carry on.
    api->ApiInfor.versionCode = api->androidVersionCode + 1;
    api->ApiInfor.whatNewVersion = "新关卡";
    EXPECT_TRUE(api->CheckInfoApp());
    Dialog* d = Dialog::Instance();
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->title(), "UPDATE");
    EXPECT_EQ(d->message(), "新关卡");
    EXPECT_EQ(d->buttonCount(), 2);
    EXPECT_EQ(d->ButtonLabel(0), "NO");
    EXPECT_EQ(d->ButtonLabel(1), "YES");
    // Button 0 is NO: it closes the dialog and launches nothing.
    d->button(0)->onClick.Invoke();
    EXPECT_FALSE(d->visible());
    EXPECT_TRUE(links.Opened(0).empty());

    // A different bundle id outranks the newer version code still set above. The check now fails,
    // and the only button leads to the other game's page.
    api->ApiInfor.BundleId = "com.someone.else";
    EXPECT_FALSE(api->CheckInfoApp());
    EXPECT_EQ(d->title(), "OUT OF DATE");
    EXPECT_EQ(d->message(), "This version of game is not support. Please download new version");
    EXPECT_EQ(d->buttonCount(), 1);
    EXPECT_EQ(d->ButtonLabel(0), "DOWNLOAD");
    d->button(0)->onClick.Invoke();
    const auto launched = links.Opened(1);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "https://store.test/store/apps/details?id=com.someone.else");
}

TEST_F(FacadeTest, VibrateFollowsTheVibrationSetting) {
    StartFacade();
    GameConfig::SetUseVibrate(false);
    // Starts from an empty log, so the absence of "haptic" speaks for this call alone.
    logs.Clear();
    api->Vibrate(HapticTypes::Failure);
    EXPECT_FALSE(logs.Contains("haptic"));
    GameConfig::SetUseVibrate(true);
    api->Vibrate(HapticTypes::MediumImpact);
    EXPECT_TRUE(logs.Contains("haptic: MediumImpact"));
}

TEST_F(FacadeTest, RewardInterIsReallyAfterItsIntervalOfScaledTime) {
    StartFacade();
    api->rewardInterControl.rewardInterstitialInterval = 5;
    // Makes "now" the last showing, so the full five seconds are still to come.
    api->lastTimeShowRewardInter = static_cast<float>(ef::Time::SinceStart());
    EXPECT_FALSE(api->IsRewardInterReally());
    RunSeconds(5);
    EXPECT_TRUE(api->IsRewardInterReally());
}

TEST_F(FacadeTest, FacadeSurvivesSceneLoadsAndStaysTheOnlyInstance) {
    StartFacade();
    rt->scenes().Register(1, "Next", [](ef::Scene& s) {
        // The new scene brings a second API object, which must give way to the one already
        // running.
        s.CreateGameObject("API2")->AddComponent<API>();
        return ef::Status{};
    });
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    // Gives the second object frames in which to start before the instance is compared.
    rt->RunFrames(2);
    EXPECT_EQ(API::Instance(), api);
    EXPECT_TRUE(api->IsRemoteDataReady);
}

}  // namespace
}  // namespace ef::game::test
