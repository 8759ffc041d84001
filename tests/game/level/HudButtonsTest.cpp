// The level interface's buttons and the controls around death, revive and victory, through the
// real level canvas and simulated taps.
#include "HudFixture.hpp"
#include "engine/ui/JumpButton.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace ef::game::test {
namespace {

using HudButtons = HudFixture;

// The game panel stays active under the pause page, so the level is still seen. Each of the two
// events must be posted once per press, since other parts listen for them.
TEST_F(HudButtons, PauseStopsTheClockOverTheGameAndResumeRestartsIt) {
    LoadLevel();
    int paused = 0, continued = 0;
    EventDispatcher::RegisterListener(
        EventID::PauseGame,
        MakeListener(this, 1, [&](ef::Component*, const std::any&) { ++paused; }));
    EventDispatcher::RegisterListener(
        EventID::ContinueGame,
        MakeListener(this, 2, [&](ef::Component*, const std::any&) { ++continued; }));
    ASSERT_EQ(currentPage(), "GamePage");

    Tap(hud()->pauseButton.Get());
    Settle();
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_EQ(currentPage(), "PausePage");
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(BannersShown(), 1);
    EXPECT_TRUE(Active(hud()->gamePanel.Get())) << "the game stays visible under the pause card";

    Tap(hud()->resumeButton.Get());
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_EQ(currentPage(), "GamePage");
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Active(hud()->resumeButton.Get()));
}

// The back key (Escape) and a window that loses focus pause only a level being played: not
// around a death or after the win, and the focus not during a solution run, which plays on.
TEST_F(HudButtons, EscapeAndALostFocusPauseOnlyWhileThePlayIsOnScreen) {
    // Press and release go into separate frames, so that each call is a new press. Without the
    // release, a second call would find the key still down.
    auto escape = [&] {
        ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::Escape));
        Frames(1);
        ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::Escape));
        Frames(1);
    };
    LoadLevel();
    escape();
    EXPECT_EQ(currentPage(), "PausePage");
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    escape();
    EXPECT_EQ(currentPage(), "GamePage");
    EXPECT_EQ(ef::Time::TimeScale(), 1);

    rt->NotifyApplicationFocus(false);
    EXPECT_EQ(currentPage(), "PausePage");
    rt->NotifyApplicationFocus(true);
    EXPECT_EQ(currentPage(), "PausePage") << "back in focus, still paused for the player";
    escape();
    EXPECT_EQ(currentPage(), "GamePage");

    // A solution run must not be paused by a lost focus, so that it can go on in the background.
    // It is static state and is taken away again below; left in place, it would hide whether the
    // later focus check works.
    LevelSceneLoader::SetSolutionRun(std::make_shared<SolutionRun>());
    rt->NotifyApplicationFocus(false);
    EXPECT_EQ(currentPage(), "GamePage") << "a solution run plays on";
    LevelSceneLoader::SetSolutionRun(nullptr);

    // Posted by hand, without a real death: hiding the controls is enough to make both Escape and
    // a lost focus do nothing.
    EventDispatcher::PostEvent(EventID::PlayerDead, nullptr);  // the controls go with a death
    escape();
    rt->NotifyApplicationFocus(false);
    EXPECT_EQ(currentPage(), "GamePage");
    // Brings the controls back first, so that what stops Escape next is the revive page itself.
    EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
    hud()->ShowRevivePanel();
    escape();
    EXPECT_EQ(currentPage(), "RevivePage") << "Escape leaves other pages alone";
}

TEST_F(HudButtons, ReplayAndHomeIgnoreASecondPressWhileTheLoadRuns) {
    GameConfig::SetCurrentLevel(2);
    LoadLevel();
    Tap(hud()->pauseButton.Get());
    Settle();
    Tap(hud()->replayButton.Get());
    EXPECT_TRUE(SceneMgr::isLoading);
    // Replay is pressed on the pause page with the clock stopped, so the time scale has to be
    // restored with the load.
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    // Both presses arrive while the load runs. One interstitial in total, and scene 3 rather than
    // the home scene afterwards, show that they were ignored.
    Tap(hud()->replayButton.Get());
    Tap(hud()->homeButton.Get());
    EXPECT_EQ(InterstitialsShown(), 1);
    Seconds(1.5f);
    EXPECT_EQ(activeIndex(), 3) << "level 2 is scene 3";
    EXPECT_FALSE(SceneMgr::isLoading);

    Frames(2);
    Tap(hud()->pauseButton.Get());
    Settle();
    Tap(hud()->homeButton.Get());
    Tap(hud()->homeButton.Get());
    // One for the replay and one for going home; the second press on the home button adds none.
    EXPECT_EQ(InterstitialsShown(), 2);
    Seconds(1.5f);
    EXPECT_EQ(activeIndex(), 1);
    EXPECT_TRUE(MainMenuFlags::isHome);
    EXPECT_FALSE(MainMenuFlags::isWin);
    EXPECT_FALSE(MainMenuFlags::isLose);
}

TEST_F(HudButtons, GivingUpMarksTheLevelLostAndGoesHome) {
    LoadLevel();
    // Opens the page directly, without a death, because only the button that declines the revive
    // is of interest. It has to set the lost flag and clear the won one before the home scene
    // appears.
    hud()->ShowRevivePanel();
    Settle();
    ASSERT_EQ(currentPage(), "RevivePage");
    Tap(hud()->noReviveButton.Get());
    Seconds(1.5f);
    EXPECT_EQ(activeIndex(), 1);
    EXPECT_TRUE(MainMenuFlags::isLose);
    EXPECT_FALSE(MainMenuFlags::isWin);
}

TEST_F(HudButtons, SkipByCoinsNeedsTheSkipPriceAndTakesTheVictoryPath) {
    struct Case {
        float gold;
        bool skips;
    };
    // The price is 300: exactly that much is enough, 299 is one short, and 5000 shows that a
    // larger amount is not reduced either.
    for (const Case c : {Case{300, true}, Case{299, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.gold);
        // The three cases share one test, so the analytics and the log are reset each time;
        // otherwise a case would also see the events of the one before.
        AnalyticsService::Close();
        logs.Clear();
        GameConfig::SetGold(c.gold);
        // The scene's name becomes part of the skip event, so it is set before the button is
        // pressed.
        GameConfig::SetCurrentScene("Level7");
        LoadLevel();
        Tap(hud()->pauseButton.Get());
        Settle();
        Tap(hud()->skipLevelCoinButton.Get());
        Frames(1);  // a toast shows on the next frame
        if (c.skips) {
            EXPECT_TRUE(flow()->victoryStarted()) << "the delayed victory, without the doors";
            EXPECT_TRUE(Toasts().empty());
            EXPECT_EQ(Analytics(), std::vector<std::string>{"SkipLevel Level7=1"});
        } else {
            EXPECT_FALSE(flow()->victoryStarted());
            EXPECT_EQ(Toasts(),
                      std::vector<std::string>{"You are out of Golds. Visit the Store for more"});
        }
        EXPECT_EQ(GameConfig::Gold(), c.gold) << "the skip itself takes no coins";
    }
}

TEST_F(HudButtons, SkipByVideoMovesToTheFirstLevelNotYetWon) {
    GameConfig::SetLevelUnlocked(9);
    // The skip starts from the highest level won, not from the one being played: 9 is unlocked, so
    // the next is 10, although level 2 is on screen. The unlocked value itself does not change.
    GameConfig::SetCurrentLevel(2);  // an old level, replayed
    LoadLevel();
    Tap(hud()->pauseButton.Get());
    Settle();
    Tap(hud()->skipButton.Get());
    EXPECT_EQ(GameConfig::LevelUnlocked(), 9);
    EXPECT_EQ(GameConfig::CurrentLevel(), 10);
    Frames(1);  // a toast shows on the next frame
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Skip Level"});
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_TRUE(SceneMgr::isLoading);
}

TEST_F(HudButtons, ReviveByVideoRevivesOnlyWhenTheVideoWasWatched) {
    LoadLevel();
    ef::ui::JumpButton* jump = hud()->controlinkings->simpleButton.Get();
    ASSERT_NE(jump, nullptr);

    // Death with no heart left: the controls go, the clock stops and the revive page comes up.
    GameConfig::SetHeart(0);
    Characters();
    // Kills the character directly; the 0.35 s after it leave time for the revive page to be
    // called up.
    fireC->CharacterDead();
    Seconds(0.35f);
    Settle();
    EXPECT_FALSE(Active(hud()->controlUIGameplayObject));
    EXPECT_EQ(currentPage(), "RevivePage");

    // A video that is not watched to the end changes nothing.
    TapForVideo(hud()->reviveAdsButton.Get());
    AnswerReward(false);
    EXPECT_TRUE(fireC->isDead);
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"RewardVideoAd Cancel=Revive"});

    // A watched one revives; the characters' revive restarts the clock and shows the controls.
    const int hidesBefore = core.bannersHidden;
    TapForVideo(hud()->reviveAdsButton.Get());
    AnswerReward(true);
    EXPECT_FALSE(fireC->isDead);
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_EQ(core.bannersHidden, hidesBefore + 1);
    EXPECT_TRUE(Active(hud()->controlUIGameplayObject));
    EXPECT_EQ(Analytics().back(), "RewardVideoAd Completed=Revive");
}

TEST_F(HudButtons, ControlsHideOnDeathAndVictoryAndReturnOnRevive) {
    LoadLevel();
    ASSERT_TRUE(Active(hud()->controlUIGameplayObject));
    // The events are posted directly, so this checks the interface's own listeners without a real
    // death or win. A revive undoes a death, while after a victory the controls stay hidden until
    // they are switched on explicitly.
    EventDispatcher::PostEvent(EventID::PlayerDead, nullptr);
    EXPECT_FALSE(Active(hud()->controlUIGameplayObject));
    EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
    EXPECT_TRUE(Active(hud()->controlUIGameplayObject));
    EventDispatcher::PostEvent(EventID::Victory, nullptr);
    EXPECT_FALSE(Active(hud()->controlUIGameplayObject));
    hud()->SetActiveControlUIGameplay(true);  // a scripted run ends
    EXPECT_TRUE(Active(hud()->controlUIGameplayObject));
}

TEST_F(HudButtons, ResetControlLetsGoOfAHeldJump) {
    LoadLevel();
    ef::ui::JumpButton* jump = hud()->controlinkings->simpleButton.Get();
    const ef::Rect px = jump->gameObject().GetComponent<ef::ui::RectTransform>()->pixelRect();
    // Pressed at the centre of the button and never lifted, so nothing but ResetControl can end
    // the hold. The axis has to return to 0 with it, or the character would go on jumping.
    ef::Input::Feed(ef::InputEvent::Down(3, {px.x + px.width / 2, px.y + px.height / 2}));
    Frames(2);
    ASSERT_TRUE(jump->pressed());
    EXPECT_EQ(ef::Input::GetAxisRaw("Jump"), 1);
    hud()->ResetControl();
    Frames(1);
    EXPECT_FALSE(jump->pressed());
    EXPECT_EQ(ef::Input::GetAxisRaw("Jump"), 0);
}

TEST_F(HudButtons, SettingButtonsFlipTheirSettingAndCheckMark) {
    LoadLevel();
    // Starts as true, so that false below proves the event arrived. The cast throws if the event
    // carries anything but a bool, which makes the type part of the check.
    bool soundParam = true;
    EventDispatcher::RegisterListener(EventID::SetSound,
                                      MakeListener(this, 3, [&](ef::Component*, const std::any& p) {
                                          soundParam = std::any_cast<bool>(p);
                                      }));
    // The setting buttons are on the pause page, so it has to be open before they can be tapped.
    Tap(hud()->pauseButton.Get());
    Settle();
    ASSERT_TRUE(Active(hud()->musicCheck));
    Tap(hud()->musicButton.Get());
    Tap(hud()->soundFXButton.Get());
    Tap(hud()->vibrateButton.Get());
    EXPECT_FALSE(GameConfig::UseMusic());
    EXPECT_FALSE(GameConfig::UseSoundFX());
    EXPECT_FALSE(GameConfig::UseVibrate());
    EXPECT_FALSE(soundParam);
    EXPECT_FALSE(Active(hud()->musicCheck));
    EXPECT_FALSE(Active(hud()->soundFXCheck));
    EXPECT_FALSE(Active(hud()->vibrateCheck));
    // A second tap on one of them shows that the button toggles both ways and that the check mark
    // follows.
    Tap(hud()->musicButton.Get());
    EXPECT_TRUE(GameConfig::UseMusic());
    EXPECT_TRUE(Active(hud()->musicCheck));
}

TEST_F(HudButtons, TheLevelTextNamesTheCurrentLevel) {
    // Set before the level loads; SetLevelText takes its number from the current level in the
    // settings.
    GameConfig::SetCurrentLevel(12);
    LoadLevel();
    hud()->SetLevelText();
    EXPECT_EQ(hud()->textlv->text, "关卡 12");
}

TEST_F(HudButtons, TheTKeyPressesTheSwapButtonAndClicksIt) {
    LoadLevel();
    SwapTouchButton* swap = SwapTouchButton::TB;
    ASSERT_NE(swap, nullptr);
    int clicks = 0;
    swap->gameObject().GetComponent<ef::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    // One key press runs through the button's states a frame at a time: PressedDown for one frame,
    // Held while the key stays down, Released for one frame, then None. The click belongs to the
    // first of them, so holding the key must not swap again, and only one swap sound is heard.
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::T));
    Frames(1);
    EXPECT_EQ(swap->CurrentState, ButtonState::PressedDown);
    EXPECT_EQ(clicks, 1);
    Frames(1);
    EXPECT_EQ(swap->CurrentState, ButtonState::Held);
    ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::T));
    Frames(1);
    EXPECT_EQ(swap->CurrentState, ButtonState::Released);
    Frames(1);
    EXPECT_EQ(swap->CurrentState, ButtonState::None);
    EXPECT_EQ(std::count(core.sounds.begin(), core.sounds.end(), "PlayerSwap"), 1);
}

TEST_F(HudButtons, LeavingTheLevelLeavesTheCharactersNoMagnet) {
    LoadLevel();
    // The value is static and is not tied to the scene. LevelMagnetTime must therefore answer 0
    // once no level interface exists, or the 7 would reach characters outside the level.
    GamePlayCanvasController::useMagnet = 7;
    EXPECT_EQ(GamePlayCanvasController::LevelMagnetTime(), 7);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    Frames(1);
    EXPECT_EQ(GamePlayCanvasController::LevelMagnetTime(), 0) << "no level interface, no magnet";
}

}  // namespace
}  // namespace ef::game::test
