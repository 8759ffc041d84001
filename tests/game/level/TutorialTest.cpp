// The first level's step-by-step hints on the real interface, and the small tutorial helpers.
#include <map>

#include "HudFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/JumpButton.hpp"
#include "game/level/ControlsHintText.hpp"
#include "game/level/FirstLevelTutorial.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/KeyboardHint.hpp"
#include "game/level/TutorialHintCloseButton.hpp"
#include "game/level/TutorialHintRotationCloser.hpp"

namespace ef::game::test {
namespace {

class FirstLevelHints : public HudFixture {
  protected:
    FirstLevelHints() {
        // The hook puts the hints under the level's canvas. ASSERT_TRUE needs a function that
        // returns void, which this lambda is and a constructor is not. A failure leaves only the
        // lambda, so a test may still run on without a tutorial.
        afterCanvas = [](ef::Scene& s, ef::GameObject& canvas) {
            auto hints = ef::InstantiatePrefab("tutorials/FirstLevelTutorial", s, Options(),
                                               &canvas.transform());
            ASSERT_TRUE(hints) << hints.error();
        };
    }
    // The tutorial is looked up on each call because some tests load the level several times,
    // which would leave a stored pointer stale. The true argument includes inactive objects.
    FirstLevelTutorial* tut() { return rt->scenes().FindObjectOfType<FirstLevelTutorial>(true); }
    // The level with its two characters, neither holding a key yet.
    void LoadLevel() {
        HudFixture::LoadLevel();
        Characters();
    }
    // Which hints show, as a string of 0/1 for steps 0 .. 5.
    std::string Steps() {
        // Step 0 is the leftmost character, so "010000" means that only the second hint shows.
        std::string s;
        for (const auto& st : tut()->step) s += Active(st) ? '1' : '0';
        return s;
    }
    bool SwapShown() { return Active(SwapTouchButton::TB); }
    bool JumpShown() { return Active(tut()->buttonW); }
    // One event and one frame per call, so a press and its release are seen in different frames. A
    // tap takes two calls.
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
    // Checked before the key is released: the press itself moves the hint on.
    EXPECT_EQ(Steps(), "000010");
    Key(ef::Key::Space, false);

    fireC->hasKey = true;
    Frames(1);
    EXPECT_EQ(Steps(), "000001");
}

TEST_F(FirstLevelHints, TheShownHintHidesWhileAnyPageIsOverThePlay) {
    for (const char* page : {"PausePage", "RevivePage", "VictoryPage", "PetInfoPage"}) {
        SCOPED_TRACE(page);
        // The level is loaded anew for each page, so every round starts from the first hint and an
        // untouched tutorial.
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
    // Without the release, the second Escape would not be a new press.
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
    // Stored before the level loads, so the tutorial finds the setting from its first frame.
    ef::Prefs::SetInt("tutorial", 2);
    LoadLevel();
    EXPECT_EQ(Steps(), "000000");
    EXPECT_TRUE(SwapShown());
    EXPECT_TRUE(JumpShown());
    Key(ef::Key::Right, true);
    EXPECT_EQ(Steps(), "000000");
}

// The keys of the controls, as the game page's badges and the pause page's list show them.
TEST_F(FirstLevelHints, BadgesAndHintsNameTheBoundKeysAndGoOnAPhone) {
    // The short form is what a badge shows, and the long form lists all the bound keys. For Jump
    // these are "空格" and "空格 W ↑".
    struct Case {
        ControlAction action;
        const char* first;
        const char* all;
    };
    for (const Case c :
         {Case{ControlAction::Left, "←", "← A"}, Case{ControlAction::Right, "→", "→ D"},
          Case{ControlAction::Move, "← →", "← →  A D"},
          Case{ControlAction::Jump, "空格", "空格 W ↑"}, Case{ControlAction::Swap, "T", "T"},
          Case{ControlAction::Pause, "Esc", "Esc"}, Case{ControlAction::None, "", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(KeyboardHint::Label(c.action, false), c.first);
        EXPECT_EQ(KeyboardHint::Label(c.action, true), c.all);
    }

    // Only the badges need a loaded level; the labels above come from a static function.
    LoadLevel();
    std::map<ControlAction, std::string> badges;
    // The search returns hidden badges as well, so the condition below keeps only those whose
    // parents are active too.
    for (const KeyboardHint* k : rt->scenes().FindObjectsOfType<KeyboardHint>(true))
        if (k->label && k->gameObject().activeInHierarchy()) badges[k->action] = k->label->text;
    // Comparing whole maps makes an unexpected badge fail the test just as a missing one does.
    EXPECT_EQ(badges, (std::map<ControlAction, std::string>{{ControlAction::Left, "←"},
                                                            {ControlAction::Right, "→"},
                                                            {ControlAction::Pause, "Esc"}}))
        << "the swap and jump badges wait with their buttons";
    EXPECT_EQ(tut()->step[0]->GetComponentInChildren<ef::ui::Text>()->text,
              "点左右箭头或按 ← → 来移动");

    // A key bound again shows as bound when the hint is shown next.
    ef::Input::SetAxisKeys("Jump", {ef::Key::K});
    ef::GameObject* jumpHint = tut()->step[3].Get();
    // The sentence is put together when the hint becomes active, which is why the key has to be
    // bound before this call.
    jumpHint->SetActive(true);
    EXPECT_EQ(jumpHint->GetComponentInChildren<ef::ui::Text>()->text, "点这里或按 K 跳起来");

    // On a phone: no badge, and the hints speak of the buttons only.
    KeyboardHint::desktop = false;
    LoadLevel();
    for (const KeyboardHint* k : rt->scenes().FindObjectsOfType<KeyboardHint>(true))
        EXPECT_FALSE(k->gameObject().activeInHierarchy()) << k->gameObject().name;
    EXPECT_EQ(tut()->step[0]->GetComponentInChildren<ef::ui::Text>()->text, "点左右箭头来移动");
}

TEST_F(FirstLevelHints, AHintThatDoesNotFitItsKeysShowsAsWrittenAndSaysSo) {
    LoadLevel();
    ef::GameObject* o = scene().CreateGameObject("Hint");
    // The object stays inactive while its parts are added and filled in. The text is then built on
    // activation, when both keys are known.
    o->SetActive(false);
    auto* text = o->AddComponent<ef::ui::Text>();
    auto* hint = o->AddComponent<ControlsHintText>();
    hint->touchKey = "TutorialSwapTouch";
    hint->keysKey = "TutorialSwapKeys";  // one key: {0}
    o->SetActive(true);
    EXPECT_EQ(text->text, "点这里或按 {0} 切换角色") << "no key given";
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "does not take 0 keys"));
    hint->keysKey = "NoSuchRow";
    // Switching the object off and on makes the hint build its text again with the changed key.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(text->text, "NoSuchRow") << "a key without a row reads as itself";

    auto* badge = o->AddComponent<KeyboardHint>();
    badge->label = text;
    // A value outside the enum, as a damaged or outdated prefab could hold. It must be reported
    // and replaced by None, not used.
    badge->action = static_cast<ControlAction>(9);
    // The badge was added to an active object before its fields were set, so it takes another
    // activation to read them.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "KeyboardHint action 9 is not a control"));
    EXPECT_EQ(badge->action, ControlAction::None);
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
    // The starting value differs from both 1 and 0.35, so each check below proves that ShowTut
    // wrote the colour.
    image->color.a = 0.5f;
    gt->tutObjects = {hint};
    gt->tutImages = {image};

    gt->ShowTut(true);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(image->color.a, 1);
    gt->ShowTut(false);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.35f);
    // The first opening set tutOpened, so this call must change neither the hint nor the dimmed
    // picture.
    gt->ShowTut(true);
    EXPECT_FALSE(hint->activeSelf()) << "shown once per scene";
    EXPECT_FLOAT_EQ(image->color.a, 0.35f);

    // A touch on the swap hint closes it and the level's hints.
    gt->tutOpened = false;
    gt->ShowTut(true);
    ef::GameObject* swapHint = scene().CreateGameObject("SwapHint");
    // The pause button merely serves as something that can be tapped. With swapTut set, the tap
    // closes the level's hints along with tutObject.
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
    // The z part of a rotation about z is the sine of half the angle: about 0.19 for 22 degrees
    // and 0.21 for 24, with the limit between them. A turn of -60 gives -0.5 and never passes.
    // -330 is the same turn as 30, about 0.26, and does.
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
    // 20 degrees give about 0.17, still under the limit, and the 30 further down give about 0.26.
    // The frame after each turn lets the closer look at the lever.
    lever->transform().SetLocalRotation(20);
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
    lever->transform().SetLocalRotation(30);
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace ef::game::test
