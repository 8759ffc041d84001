// The home screen as a player meets it: coming back after a win, a loss or the home button,
// the popup first shown, the play buttons and what they start, the review request, settings.
#include <array>
#include <utility>

#include "engine/ui/Image.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLabels.hpp"
#include "game/home/ThemeImage.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/services/LocalNotifications.hpp"
#include "game/services/MobileNotificationManager.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

using gamehome_Screen = HomeFixture;

// The win return in order: payout and labels are checked straight after the load, the coin
// animation at two moments, then the start of the next level. The stored gold changes at once
// while the counter lags, so the two are checked apart: 100 held plus 40 won makes 140.
TEST_F(gamehome_Screen, AWinComesHomeWithItsBannerTheCoinsFlyingInAndTheNextLevelOffered) {
    GameConfig::SetGold(100);
    WinAndComeHome(1, 40);
    // The banner of the level just won; the play button offers level 2, the read-out follows.
    EXPECT_TRUE(Shown("CompletedBanner"));
    EXPECT_FALSE(Shown("FailedBanner"));
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
    EXPECT_TRUE(Shown("TapToPlayButton"));
    EXPECT_EQ(TextOf("TapToPlayButton"), HomeLabels::PlayLevel(2));
    EXPECT_EQ(TextOf("LevelText"), HomeLabels::Level(2));
    // The level's coins are in the store at once; the counter catches up as the icons land.
    EXPECT_EQ(GameConfig::Gold(), 140);
    // The pending amount is already zero while the icons still fly. Paying out does not wait for
    // the animation, so leaving the screen early can neither lose the coins nor pay them again.
    EXPECT_EQ(MainMenuFlags::collectedWinGold, 0);
    // The two waits bracket the count: at 1.2 s it must be unfinished, at 2.7 s it must read 140.
    // A longer or shorter coin flight has to stay inside this window or the waits must change with
    // it.
    Seconds(1.2f);
    const std::string midFlight = TextOf("CoinPill/Count");
    EXPECT_NE(midFlight, "140") << "the counter should still be ticking up";
    Seconds(1.5f);
    EXPECT_EQ(TextOf("CoinPill/Count"), "140");
    EXPECT_EQ(GameConfig::Gold(), 140);
    // This is 4.7 s after the return, by which time the banner must have gone without any tap.
    Seconds(2);
    EXPECT_FALSE(Shown("CompletedBanner"));

    Tap("TapToPlayButton");
    Seconds(1);
    EXPECT_EQ(activeIndex(), LevelSceneIndex(2));
    EXPECT_FALSE(MainMenuFlags::isHome);
}

TEST_F(gamehome_Screen, TheHomeButtonAndTheStartShowTheBigPlayButtonAndALossWaitsForIt) {
    // Level 4 is the highest one won, so loading home must replace the current level 3 with 4 + 1
    // = 5, and the big button must then start 5 instead of the replay.
    GameConfig::SetLevelUnlocked(4);
    GameConfig::SetCurrentLevel(3);  // a replay that was left by the home button
    MainMenuFlags::isHome = true;
    LoadHome();
    EXPECT_TRUE(Shown("PlayButtonBig"));
    EXPECT_EQ(TextOf("PlayButtonBig"), HomeLabels::Continue());
    EXPECT_TRUE(Shown("SelectLevelButton"));
    EXPECT_FALSE(Shown("CompletedBanner"));
    EXPECT_EQ(GameConfig::CurrentLevel(), 5);  // always the first level not won
    Tap("PlayButtonBig");
    Seconds(1);
    EXPECT_EQ(activeIndex(), LevelSceneIndex(5));

    // A loss: the failed banner, and the play button only 3 s later.
    MainMenuFlags::isHome = false;
    // The flags are not part of the scene and keep their values across a reload, so isHome has to
    // be switched off as well as isLose switched on, both before the load that reads them.
    MainMenuFlags::isLose = true;
    LoadHome();
    EXPECT_TRUE(Shown("FailedBanner"));
    EXPECT_FALSE(Shown("TapToPlayButton"));
    Seconds(3);
    EXPECT_TRUE(Shown("TapToPlayButton"));
    EXPECT_EQ(TextOf("TapToPlayButton"), HomeLabels::PlayLevel(5));
}

// Closing the level list brings the home page back while the win is still being shown. The win
// must count as handled by then, or its coins and banner would come a second time.
TEST_F(gamehome_Screen, BackFromTheLevelListAfterAWinGrantsNothingTwice) {
    GameConfig::SetGold(0);
    WinAndComeHome(4, 50);  // the next level is 5: its attribution event is due
    Seconds(1);             // the coins are in the air, the banner is up
    ASSERT_EQ(GameConfig::Gold(), 50);
    // The key carries the number of the next level, 5, although level 4 was won. The default 0
    // stands for an event not yet sent.
    const int attributions = ef::Prefs::GetInt("AttributionSent_lv5_completed", 0);
    EXPECT_EQ(attributions, 1);

    Tap("SelectLevelButton");
    Seconds(0.5f);
    ASSERT_EQ(currentPage(), "SelectLevelPage");
    // The button is looked up inside its own page because other pages have a CloseButton too.
    Tap(Find(*Find("SelectLevelPage"), "CloseButton"));
    Seconds(0.5f);
    EXPECT_FALSE(Shown("CompletedBanner"));
    // The extra wait gives a delayed payout or banner time to appear, so the checks are repeated
    // after it.
    Seconds(3);
    EXPECT_EQ(currentPage(), "HomePage");
    EXPECT_EQ(GameConfig::Gold(), 50) << "the win's coins were paid again";
    EXPECT_FALSE(Shown("CompletedBanner"));
    EXPECT_FALSE(Shown("DoubleReward"));
    // Back on a plain home screen: the big play button for the same next level.
    EXPECT_TRUE(Shown("PlayButtonBig"));
    EXPECT_EQ(GameConfig::CurrentLevel(), 5);
}

// ChoosePopup works from the state passed to it, so the rows need no scene. They leave several
// reasons true at once and remove the stronger ones step by step, which shows the rank: new skin,
// lottery, daily reward, word. Level 14 is 2 x 7 and brings the lottery after a win; 13 does not.
TEST_F(gamehome_Screen, ThePopupShownFirstFollowsTheirOrder) {
    using P = MainMenuManager::HomePopup;
    struct Case {
        const char* what;
        bool newSkin;
        int level;
        bool home, win, dailyDue, word;
        P want;
    };
    const Case cases[] = {
        {"a new skin first", true, 14, false, true, true, true, P::NewSkin},
        {"the lottery every seventh won level", false, 14, false, true, true, true, P::Lottery},
        {"no lottery by the home button", false, 14, true, true, true, true, P::DailyReward},
        {"no lottery off the seventh", false, 13, false, true, true, true, P::DailyReward},
        {"the word after the daily reward", false, 13, false, true, false, true, P::WordCompleted},
        {"nothing due", false, 13, false, true, false, false, P::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainMenuManager::PopupState s;
        s.newSkin = c.newSkin;
        // These three say which popups the scene has, while dailyDue and wordComplete say what is
        // due. They stay true in every row so that only the reasons decide.
        s.lottery = s.daily = s.word = true;
        s.currentLevel = c.level;
        s.home = c.home;
        s.win = c.win;
        s.dailyDue = c.dailyDue;
        s.wordComplete = c.word;
        EXPECT_EQ(MainMenuManager::ChoosePopup(s), c.want);
    }
    // A popup the scene does not have never comes first.
    MainMenuManager::PopupState none;
    // With the popups present this state would pick the lottery, as 14 is a multiple of seven and
    // the level was won. With none present the choice must fall through every rank to None.
    none.currentLevel = 14;
    none.win = none.dailyDue = none.wordComplete = true;
    EXPECT_EQ(MainMenuManager::ChoosePopup(none), P::None);
}

// Both conditions are needed on day 0: level 3 is too early, level 4 is enough, and level 4 with
// the pet tutorial running is held back again.
TEST_F(gamehome_Screen, TheDailyRewardOfTheFirstDayWaitsForLevelFourAndThePetTutorial) {
    const struct {
        int current;
        bool pet;
        bool want;
    } cases[] = {{3, false, false}, {4, false, true}, {4, true, false}};
    for (const auto& c : cases) {
        GameConfig::SetDay(0);
        GameConfig::SetCurrentLevel(c.current);
        EXPECT_EQ(MainMenuManager::DailyRewardDue(c.pet), c.want) << c.current << " " << c.pet;
    }
}

// The level that counts is the one offered next, one above the level won: winning 15 leads to 16
// and asks, winning 7 leads to 8 and does not. The last row repeats 15 for a player who has
// already rated.
TEST_F(gamehome_Screen,
       AReviewIsAskedAtLevelsSixteenTwentyFourAndThirtyTwoButNotAtEightOrOnceRated) {
    const struct {
        int won;
        bool rated;
        int want;
    } cases[] = {{15, false, 1}, {23, false, 1}, {31, false, 1}, {7, false, 0}, {15, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << (c.rated ? ", rated" : ""));
        // The request counter and the flags live on between rows. Without the resets a row would
        // add to the count of the one before, or its win could pass for an outcome already
        // handled.
        API::reviewRequests = 0;
        GameConfig::SetRated(c.rated);
        MainMenuFlags::outcomeConsumed = false;
        WinAndComeHome(c.won, 10);
        Seconds(1);
        EXPECT_EQ(API::reviewRequests, c.want);
    }
}

TEST_F(gamehome_Screen, AWordCompletedInTheLevelOpensItsPopupAndThePlainScreenFollowsIt) {
    MainMenuFlags::isWordComplete = true;
    WinAndComeHome(2, 0);
    ef::GameObject* word = Find("WordCompletedPage");
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->activeSelf());
    // Opening the popup uses up the flag, so the next visit to the home screen does not open it
    // again.
    EXPECT_FALSE(MainMenuFlags::isWordComplete);
    EXPECT_FALSE(Shown("TapToPlayButton"));
    // The page is only switched off here, with no button pressed. The home screen has to notice
    // that by itself within two frames and then bring up the play button it held back.
    word->SetActive(false);  // its "no thanks"
    Frames(2);
    EXPECT_TRUE(Shown("TapToPlayButton"));
    EXPECT_EQ(GameConfig::CurrentLevel(), 3);
}

TEST_F(gamehome_Screen, EveryFeatureButtonOpensItsPageAndTheArenaButtonEntersTheArena) {
    GameConfig::SetLevelUnlocked(8);
    GameConfig::SetCurrentLevel(9);  // as the splash leaves it
    MainMenuFlags::isHome = true;
    LoadHome();
    ASSERT_TRUE(Shown("ArenaButton")) << "past level 5";
    // No button of the shipped home is left on the coming-soon page (each page's own behaviour is
    // tested in its feature's suite).
    const std::pair<const char*, const char*> buttons[] = {
        {"ShopButton", "ShopPage"},      {"SkinButton", "SkinPage"},
        {"SpinButton", "SpinPage"},      {"DailyButton", "DailyPage"},
        {"GiftsButton", "PersonalShop"}, {"LotteryButton", "LotteryPage"},
    };
    for (const auto& [button, page] : buttons) {
        SCOPED_TRACE(button);
        Tap(button);
        // The wait lets the page change finish before the current page is read. Each round then
        // goes back to HomePage, where the next button is.
        Seconds(0.4f);
        EXPECT_EQ(currentPage(), page);
        UIManager::Existing()->ShowPage("HomePage");
        Seconds(0.4f);
    }
    // The arena is a scene of its own: its button goes into it.
    Tap("ArenaButton");
    Seconds(1);
    EXPECT_EQ(rt->scenes().activeScene()->name(), kArenaSceneName);
    // The default 0 means the arena was never entered; going in through the button must store 1.
    EXPECT_EQ(ef::Prefs::GetInt(MainMenuManager::kArenaPlayedKey, 0), 1);
}

TEST_F(gamehome_Screen, SettingsSwitchTheSoundAndTheLanguageOfTheHomeScreen) {
    GameConfig::SetLevelUnlocked(1);
    MainMenuFlags::isHome = true;
    LoadHome();
    // The English label is kept before the switch, so the later comparison proves that the text on
    // the screen really changed.
    const std::string englishPlay = TextOf("PlayButtonBig");
    Tap("SettingsButton");
    Seconds(0.5f);
    ASSERT_EQ(currentPage(), "SettingPage");
    ef::GameObject* settings = Find("SettingPage");
    ASSERT_TRUE(GameConfig::UseMusic());
    Tap(Find(*settings, "MusicButton"));
    EXPECT_FALSE(GameConfig::UseMusic());
    EXPECT_FALSE(Find(*Find(*settings, "MusicButton"), "Check")->activeSelf());
    Tap(Find(*settings, "SoundButton"));
    EXPECT_FALSE(GameConfig::UseSoundFX());

    ef::GameObject* portuguese = Find(*settings, "Portuguese");
    ASSERT_NE(portuguese, nullptr) << "a button per language of the table";
    Tap(portuguese);
    EXPECT_EQ(CustomLocalization::language(), "Portuguese");
    EXPECT_TRUE(Find(*portuguese, "Check")->activeSelf());
    // The home labels must change while the settings are still open, without loading the scene
    // again. Level 1 is won, so the read-out names level 2, padded to two digits.
    EXPECT_EQ(TextOf("PlayButtonBig"), "Continuar");
    EXPECT_NE(TextOf("PlayButtonBig"), englishPlay);
    EXPECT_EQ(TextOf("LevelText"), "Nível 02");
    EXPECT_EQ(Find(*settings, "Title")->GetComponent<ef::ui::Text>()->text, "Configurações");
}

TEST_F(gamehome_Screen, ThePetTutorialLeavesOnlyThePetButtonToPressAndRunsOnce) {
    MainMenuFlags::isTutorialPet = true;
    WinAndComeHome(5, 0);
    EXPECT_TRUE(Shown("TutorialBlocker"));
    EXPECT_TRUE(Shown("PetButton"));
    EXPECT_TRUE(GameConfig::PetShopUnlocked());
    // One tap has two effects: it opens the pet page and ends the tutorial. The flag must be off
    // by then, or closing the page would bring the blocker back.
    Tap("PetButton");
    Seconds(0.5f);
    EXPECT_FALSE(MainMenuFlags::isTutorialPet);
    EXPECT_FALSE(Shown("TutorialBlocker"));
    EXPECT_EQ(currentPage(), MainMenuManager::kPetPage);
    Tap("PetPage/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(Shown("TutorialBlocker"));
    EXPECT_TRUE(Shown("PetButton"));
}

TEST_F(gamehome_Screen, TheBackgroundFollowsTheThemeOfTheLevelToPlay) {
    // The picture changes on the multiple of 25 itself: 24 still has picture 0, 25 has picture 1.
    // It stops at 3, since 151 would otherwise give 151 / 25 = 6.
    const struct {
        int level, picture;
    } cases[] = {{1, 0}, {24, 0}, {25, 1}, {50, 2}, {75, 3}, {151, 3}};
    for (const auto& c : cases) EXPECT_EQ(ThemeImage::IndexFor(c.level), c.picture) << c.level;
    GameConfig::SetLevelUnlocked(29);
    GameConfig::SetCurrentLevel(30);
    MainMenuFlags::isHome = true;
    LoadHome();
    // The pictures count from 0 but the file names from 1: level 30 has index 30 / 25 = 1 and so
    // shows theme2.
    EXPECT_EQ(Find("Background")->GetComponent<ef::ui::Image>()->sprite, "art/backgrounds/theme2");
}

TEST_F(gamehome_Screen, ANewerVersionInTheRemoteRecordOpensTheUpdatePrompt) {
    MainMenuFlags::isHome = true;
    LoadHome();
    EXPECT_EQ(currentPage(), "HomePage");
    // The first load shows that no prompt comes without a newer version. The number is raised only
    // afterwards, so the second load must compare again instead of keeping the first answer.
    facade->api->ApiInfor.versionCode = 99;
    LoadHome();
    EXPECT_EQ(currentPage(), "UpdatePage");
    Tap(Find("UpdatePage/CloseButton"));
    Seconds(0.5f);
    EXPECT_EQ(currentPage(), "HomePage");
}

TEST_F(gamehome_Screen, EveryStartLeavesOneDailyNotificationPending) {
    MainMenuFlags::isHome = true;
    LoadHome();
    // The second start must replace the notification of the first; if it only added one, two would
    // be pending.
    LoadHome();
    const std::vector<LocalNotification> pending = StoredLocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, MobileNotificationManager::kChannelId);
    EXPECT_EQ(pending[0].text, "Play Game Now");
    // 720 minutes put the first one 12 hours after the start, and the 24-hour repeat makes it
    // daily from then on.
    EXPECT_EQ(pending[0].fireAfterMinutes, 720);
    EXPECT_EQ(pending[0].repeatHours, 24);
}

TEST_F(gamehome_Screen, StoredCountersOutOfRangeAreSetBackWithAWarning) {
    // Both values are out of range on purpose, one above the last level and one below zero.
    // Loading home must write the nearest valid value back to the store, not just hide the bad one
    // on the screen.
    GameConfig::SetLevelUnlocked(400);
    ef::Prefs::SetFloat("Gold", -50);
    MainMenuFlags::isHome = true;
    LoadHome();
    EXPECT_EQ(GameConfig::LevelUnlocked(), kLevelCount);
    EXPECT_EQ(GameConfig::Gold(), 0);
    EXPECT_TRUE(logs.Contains("the stored LevelUnlocked was 400"));
    // Everything won: the play button says so instead of loading a level that is not there.
    Tap("PlayButtonBig");
    Seconds(1);
    EXPECT_EQ(activeIndex(), kHomeSceneIndex);
}

}  // namespace
}  // namespace ef::game::test
