// The first level's step-by-step hints on the real interface, and the small tutorial helpers.
#include "HudFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/JumpButton.hpp"
#include "game/level/FirstLevelTutorial.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/TutorialHintCloseButton.hpp"
#include "game/level/TutorialHintRotationCloser.hpp"

namespace ef::game::test {
namespace {

class FirstLevelHints : public HudFixture {
  protected:
    FirstLevelHints() {
        afterCanvas = [](ef::Scene& s, ef::GameObject& canvas) {
            auto hints = ef::InstantiatePrefab("tutorials/FirstLevelTutorial", s, Options(),
                                               &canvas.transform());
            ASSERT_TRUE(hints) << hints.error();
        };
    }
    FirstLevelTutorial* tut() { return rt->scenes().FindObjectOfType<FirstLevelTutorial>(true); }
    // The level with its two characters, neither holding a key yet.
    void LoadLevel() {
        HudFixture::LoadLevel();
        Characters();
    }
    // Which hints show, as a string of 0/1 for steps 0 .. 5.
    std::string Steps() {
        std::string s;
        for (const auto& st : tut()->step) s += Active(st) ? '1' : '0';
        return s;
    }
    bool SwapShown() { return Active(SwapTouchButton::TB); }
    bool JumpShown() { return Active(tut()->buttonW); }
    void Key(ef::Key k, bool down) {
        ef::Input::Feed(down ? ef::InputEvent::KeyPress(k) : ef::InputEvent::KeyRelease(k));
        Frames(1);
    }
};

TEST_F(FirstLevelHints, EachStepFollowsWhatThePlayerDid) {
    LoadLevel();
    ASSERT_NE(tut(), nullptr);
    EXPECT_EQ(Steps(), "100000");
    EXPECT_FALSE(SwapShown());
    EXPECT_FALSE(JumpShown());

    Key(ef::Key::Right, true);
    Key(ef::Key::Right, false);
    EXPECT_EQ(Steps(), "010000");

    iceC->hasKey = true;  // the ice key first still counts
    Frames(1);
    EXPECT_EQ(Steps(), "001000");
    EXPECT_TRUE(SwapShown());
    EXPECT_FALSE(JumpShown());

    Key(ef::Key::Space, true);  // a jump before the swap changes nothing
    Key(ef::Key::Space, false);
    EXPECT_EQ(Steps(), "001000");

    flow()->Swap();  // however it was asked for: the finger, the key or a solution
    Frames(1);
    EXPECT_EQ(Steps(), "000100");
    EXPECT_TRUE(JumpShown());

    Key(ef::Key::Space, true);
    EXPECT_EQ(Steps(), "000010");
    Key(ef::Key::Space, false);

    fireC->hasKey = true;
    Frames(1);
    EXPECT_EQ(Steps(), "000001");
}

TEST_F(FirstLevelHints, TheShownHintHidesWhileAnyPageIsOverThePlay) {
    for (const char* page : {"PausePage", "RevivePage", "VictoryPage", "PetInfoPage"}) {
        SCOPED_TRACE(page);
        LoadLevel();
        pages()->ShowPage(page, true);
        Frames(1);
        EXPECT_EQ(Steps(), "000000");
        Key(ef::Key::Right, true);  // what happens under a page does not advance the steps
        Key(ef::Key::Right, false);
        pages()->ShowPage("GamePage", true);
        Frames(1);
        EXPECT_EQ(Steps(), "100000") << "the same hint comes back with the play";
    }
    // Escape pauses and hides the hint, and a second Escape brings both back.
    Key(ef::Key::Escape, true);
    Key(ef::Key::Escape, false);
    EXPECT_EQ(currentPage(), "PausePage");
    EXPECT_EQ(Steps(), "000000");
    Key(ef::Key::Escape, true);
    Key(ef::Key::Escape, false);
    EXPECT_EQ(currentPage(), "GamePage");
    EXPECT_EQ(Steps(), "100000");
}

TEST_F(FirstLevelHints, BothKeysShowTheLastHintWithoutWaitingForTheJump) {
    LoadLevel();
    fireC->hasKey = iceC->hasKey = true;
    Frames(1);
    // Steps 2 and 5 both happen; the earlier hints stay as they were.
    EXPECT_EQ(Steps(), "101001");
    EXPECT_TRUE(SwapShown());
}

TEST_F(FirstLevelHints, WithTheTutorialOffEveryButtonShowsAndNoHint) {
    ef::Prefs::SetInt("tutorial", 2);
    LoadLevel();
    EXPECT_EQ(Steps(), "000000");
    EXPECT_TRUE(SwapShown());
    EXPECT_TRUE(JumpShown());
    Key(ef::Key::Right, true);
    EXPECT_EQ(Steps(), "000000");
}

using TutorialHelpers = HudFixture;

TEST_F(TutorialHelpers, TheLevelsHintsOpenOnceAndDimWhenClosed) {
    LoadLevel();
    ef::GameObject* holder = scene().CreateGameObject("GameTutorial");
    auto* gt = holder->AddComponent<GameTutorial>();
    ef::GameObject* hint = scene().CreateGameObject("Hint");
    hint->SetActive(false);
    auto* image = ef::ui::RectTransform::Create("Picture", &holder->transform())
                      ->gameObject()
                      .AddComponent<ef::ui::Image>();
    image->color.a = 0.5f;
    gt->tutObjects = {hint};
    gt->tutImages = {image};

    gt->ShowTut(true);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(image->color.a, 1);
    gt->ShowTut(false);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.35f);
    gt->ShowTut(true);
    EXPECT_FALSE(hint->activeSelf()) << "shown once per scene";
    EXPECT_FLOAT_EQ(image->color.a, 0.35f);

    // A touch on the swap hint closes it and the level's hints.
    gt->tutOpened = false;
    gt->ShowTut(true);
    ef::GameObject* swapHint = scene().CreateGameObject("SwapHint");
    auto* closer = hud()->pauseButton->gameObject().AddComponent<TutorialHintCloseButton>();
    closer->tutObject = swapHint;
    closer->swapTut = true;
    Tap(hud()->pauseButton.Get());
    EXPECT_FALSE(swapHint->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(TutorialHelpers, AHintGoesOnceItsLeverIsTurnedFarEnough) {
    struct Case {
        float degrees;
        bool stays;
    };
    for (const Case c : {Case{0, true}, Case{22, true}, Case{-60, true}, Case{24, false},
                         Case{90, false}, Case{-330, false}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(TutorialHintRotationCloser::QuaternionZ(c.degrees) <=
                      TutorialHintRotationCloser::kTurnedQuaternionZ,
                  c.stays);
    }
    LoadLevel();
    ef::GameObject* lever = scene().CreateGameObject("Lever");
    ef::GameObject* hint = scene().CreateGameObject("LeverHint");
    hint->AddComponent<TutorialHintRotationCloser>()->tran = lever;
    lever->transform().SetLocalRotation(20);
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
    lever->transform().SetLocalRotation(30);
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace ef::game::test
