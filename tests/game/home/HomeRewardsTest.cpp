// The home screen's rewarded videos, the fly-ins that credit them and the rating panel.
#include "engine/platform/LinkOpener.hpp"
#include "game/home/RatePanel.hpp"
#include "game/home/RatingStars.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

using gamehome_Rewards = HomeFixture;

// Taps the home screen's video buttons, answers the videos by hand and checks what is credited,
// then covers fly-ins, the doubled win and the rating controls. Tests on HomeVisit start on a
// loaded home screen at level 7, while those on the plain fixture set their state first and load
// home themselves. A video normally runs from TapForVideo to AnswerReward, which needs one to be
// showing. Stored amounts and on-screen labels are checked separately because a fly-in changes
// them at different moments.
class HomeVisit : public HomeFixture {
  protected:
    HomeVisit() {
        GameConfig::SetLevelUnlocked(6);
        GameConfig::SetCurrentLevel(7);
        MainMenuFlags::isHome = true;
        LoadHome();
    }
    // Searches inside the named pill, since several pills have a child called AdsButton and a
    // search of the whole scene would stop at the first. The pill must exist, as the result is
    // dereferenced unchecked.
    ef::GameObject* Pill(const char* pill) { return Find(*Find(pill), "AdsButton"); }
};
using gamehome_Videos = HomeVisit;

TEST_F(gamehome_Videos, ADoubleTapOnAVideoButtonAsksOnceAndPaysOnce) {
    const float gold = GameConfig::Gold();
    facade->net->holdOnScreen = true;
    Tap(Pill("CoinPill"));
    EXPECT_FALSE(Pill("CoinPill")->GetComponent<ef::ui::Button>()->interactable);
    facade->net->holdOnScreen = false;
    ef::Input::Reset();
    // The second tap lands on the disabled button.
    Tap(Pill("CoinPill"));
    EXPECT_EQ(RewardsShown(), 1);
    facade->net->holdOnScreen = true;
    AnswerReward(true);
    EXPECT_EQ(GameConfig::Gold(), gold + API::RecordOf(&API::gameRemote).RequestCoinCount);
    EXPECT_TRUE(Pill("CoinPill")->GetComponent<ef::ui::Button>()->interactable);
    Seconds(3);
    // Checked again after the icons have had time to land: their arrival must not add the coins a
    // second time.
    EXPECT_EQ(GameConfig::Gold(), gold + API::RecordOf(&API::gameRemote).RequestCoinCount);
}

TEST_F(gamehome_Videos, HeartsComeForOneVideoAndAClosedVideoGrantsNothing) {
    const float hearts = GameConfig::Heart();
    TapForVideo("HeartPill/AdsButton");
    AnswerReward(false);
    EXPECT_EQ(GameConfig::Heart(), hearts);
    TapForVideo("HeartPill/AdsButton");
    AnswerReward(true);
    EXPECT_EQ(GameConfig::Heart(), hearts + GameConfig::HeartAdReward);
}

TEST_F(gamehome_Videos, MagnetTimeNeedsBothVideos) {
    const struct {
        bool first, second;
        float want;
    } cases[] = {{false, false, 0}, {true, false, 0}, {true, true, 90}};
    // RewardsShown keeps counting over the whole test, so each row compares it with its value
    // before the tap. A first video closed early asks for 1, and a watched one asks for 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        GameConfig::SetMagnetTime(0);
        const int shown = RewardsShown();
        // The second video comes as soon as the first is answered; it is watched or closed.
        facade->net->earnReward = c.second;
        // Only the first video is held on screen. AnswerReward clears the hold before closing it,
        // so the second runs by itself and earnReward, set beforehand, decides how it ends.
        TapForVideo("MagnetPill/AdsButton");
        AnswerReward(c.first);
        facade->net->earnReward = true;
        Seconds(2);
        EXPECT_EQ(RewardsShown() - shown, c.first ? 2 : 1);
        EXPECT_EQ(GameConfig::MagnetTime(), c.want);
        EXPECT_TRUE(Pill("MagnetPill")->GetComponent<ef::ui::Button>()->interactable);
    }
    // Relies on the last row being the one that grants time: 90 seconds reads as 01:30.
    EXPECT_EQ(TextOf("MagnetPill/Count"), "01:30");
}

TEST_F(gamehome_Videos, TheSkipVideoCountsTheLevelAsWonAndStartsTheNextOne) {
    ASSERT_EQ(GameConfig::CurrentLevel(), 7);
    TapForVideo("SkipLevelButton");
    AnswerReward(true);
    Seconds(1);
    // The visit starts with 6 unlocked and 7 current, so skipping raises the unlocked level to 7
    // and opens level 8.
    EXPECT_EQ(GameConfig::LevelUnlocked(), 7);
    EXPECT_EQ(activeIndex(), LevelSceneIndex(8));
}

TEST_F(gamehome_Rewards, AFlyInCreditsTheWholeAmountOnceEvenWhenTheScreenIsLeftMidFlight) {
    GameConfig::SetLevelUnlocked(3);
    MainMenuFlags::isHome = true;
    LoadHome();
    GameConfig::SetGold(0);
    // The stored gold takes the full 25 at this call, while the label starts at 0 and climbs
    // during the flight. That is why leaving early cannot lose coins.
    flyIn()->ShowFlying(FlyingItemType::Coin, 25);
    EXPECT_EQ(GameConfig::Gold(), 25) << "25 is not split into ten icons of 2";
    EXPECT_EQ(TextOf("CoinPill/Count"), "0");
    // A moment in mid-flight: the label has left 0 but not yet reached 25. A change to the
    // fly-in's timing can break these two checks.
    Seconds(1.3f);
    EXPECT_NE(TextOf("CoinPill/Count"), "0");
    EXPECT_NE(TextOf("CoinPill/Count"), "25");
    Tap("PlayButtonBig");  // off to the next level with icons in the air
    Seconds(1);
    ASSERT_EQ(activeIndex(), LevelSceneIndex(4));
    EXPECT_EQ(GameConfig::Gold(), 25);
    // A fresh home screen shows the stored total, with no second credit for the icons that were
    // cut short.
    LoadHome(3);
    EXPECT_EQ(TextOf("CoinPill/Count"), "25");
    EXPECT_EQ(GameConfig::Gold(), 25);
}

TEST_F(gamehome_Rewards, TheWinsCoinsDoubleForAVideoOnce) {
    GameConfig::SetGold(0);
    WinAndComeHome(2, 30);
    Seconds(1);
    ASSERT_TRUE(Shown("DoubleReward"));
    EXPECT_EQ(TextOf("DoubleReward/Amount"), "+60");
    TapForVideo("DoubleReward");
    AnswerReward(true);
    Seconds(3);
    // The win's 30 coins plus the 60 from the video make 90; the offer then gives way to the play
    // button.
    EXPECT_EQ(GameConfig::Gold(), 90);
    EXPECT_FALSE(Shown("DoubleReward"));
    EXPECT_TRUE(Shown("PlayButtonBig"));
}

TEST_F(gamehome_Rewards, FourStarsOpenTheStoreAndThreeOnlyClose) {
    std::vector<std::string> opened;
    MainMenuFlags::isHome = true;
    LoadHome();
    for (int stars : {3, 4}) {
        SCOPED_TRACE(stars);
        // Looks under TopBar because the rating page has a RateButton of its own.
        Tap(Find(*Find("TopBar"), "RateButton"));
        Seconds(0.5f);
        ASSERT_EQ(currentPage(), "RatePage");
        auto* panel = rt->scenes().FindObjectOfType<RatePanel>(true);
        EXPECT_FALSE(Shown("LaterButton"));
        Seconds(3);
        EXPECT_TRUE(Shown("LaterButton"));
        // Star names count from zero, so three stars is a tap on Star2 and four stars a tap on
        // Star3. Star4 stays unfilled in both rounds.
        Tap(Find("Star" + std::to_string(stars - 1)));
        EXPECT_EQ(panel->canRate, stars >= 4);
        EXPECT_EQ(Find("RatePage/RateButton")->activeSelf(), stars >= 4);
        EXPECT_TRUE(Find(*Find("Star0"), "Filled")->activeSelf());
        EXPECT_EQ(Find(*Find("Star4"), "Filled")->activeSelf(), false);
        panel->btnYesRate();
        Seconds(0.5f);
        EXPECT_EQ(currentPage(), "HomePage");
        EXPECT_EQ(GameConfig::Rated(), stars >= 4);
        // Cleared each round, so after the loop the list holds just what the four-star round
        // opened.
        opened.clear();
        for (const auto& argv : links.Opened(stars >= 4 ? 1 : 0)) opened.push_back(argv.back());
        EXPECT_EQ(opened.size(), stars >= 4 ? 1u : 0u);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://store.test/store/apps/details?id=com.emberfrost.test");
}

TEST_F(gamehome_Rewards, ARowOfStarsShowsTheChosenOnesAndCloses) {
    MainMenuFlags::isHome = true;
    LoadHome();
    pages()->ShowPage("RatePage");
    ef::GameObject* row = rt->scenes().activeScene()->CreateGameObject("Stars");
    auto* stars = row->AddComponent<RatingStars>();
    for (int i = 0; i < 5; ++i)
        stars->starObj.emplace_back(
            rt->scenes().activeScene()->CreateGameObject("Star", &row->transform()));
    stars->hand = rt->scenes().activeScene()->CreateGameObject("Hand", &row->transform());
    // The row hides its stars within this frame, so it must run before the first check.
    Frames(1);
    for (const auto& star : stars->starObj) EXPECT_FALSE(star->activeSelf());
    // The index is zero-based: clicking 0 lights one star, hides the hand and returns to the home
    // page.
    stars->clickStar(0);
    EXPECT_TRUE(stars->starObj[0]->activeSelf());
    EXPECT_FALSE(stars->starObj[1]->activeSelf());
    EXPECT_FALSE(stars->hand->activeSelf());
    EXPECT_EQ(currentPage(), "HomePage");
}

}  // namespace
}  // namespace ef::game::test
