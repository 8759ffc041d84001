/*
 * Checks scene changes through SceneMgr and the pieces around them: the fade, the singletons, the
 * timed screens and the back key, plus the string and shuffle helpers. The fixture starts in level
 * 1's scene, index 2, which holds the fade and a replay button. A faded load sets
 * SceneMgr::isLoading and changes the scene once the screen is covered, emptying the event bus and
 * hiding the banner as well; an unfaded load leaves both alone. SceneMgr's loads take effect while
 * frames run, so the tests step frames before they look at the active scene.
 */
#include <gmock/gmock.h>

#include "CoreFixture.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameComponents.hpp"
#include "game/GameCoreServices.hpp"
#include "game/GameScenes.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/AndroidBackButton.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/LoadingPanel.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SingletonResource.hpp"
#include "game/core/TimedSceneLoader.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/localization/LanguageManager.hpp"

namespace ef::game::test {
namespace {

// The smallest caller of the loading guard: a level's replay button.
class ReplayButton : public ef::Component {
    EF_COMPONENT(ReplayButton)
  public:
    int loadsStarted = 0;
    void OnEnable() override {
        // The handler does nothing. Being registered is the point, as it lets a test see whether a
        // load emptied the bus.
        RegisterListener(this, EventID::Victory, MakeListener(this, &ReplayButton::OnVictory));
    }
    void OnVictory() {}
    void OnClick() {
        if (SceneMgr::isLoading) return;
        ++loadsStarted;
        SceneMgr::LoadScene(3, "", true);
    }
};

class TestManager : public SceneSingleton<TestManager> {
    EF_COMPONENT(TestManager)
};

// The template is looked up under path followed by the type's name: with an unset path that is
// "Dialog", and with "Dialogs/" it is "Dialogs/Dialog".
class Dialog : public SingletonResource<Dialog> {
    EF_COMPONENT(Dialog)
};

class SceneLoading : public CoreFixture {
  protected:
    SceneLoading() {
        RegisterGameComponents();
        // Goes first, so that the registrations below replace the game's own under the same index
        // or name.
        RegisterGameScenes(rt->scenes());
        // The levels these tests pass through are empty scenes of their own, whatever maps the
        // game ships for them.
        for (int level = 2; level <= 6; ++level)
            rt->scenes().Register(level + 1, "Level" + std::to_string(level),
                                  [](ef::Scene&) { return ef::Status{}; });
        // The arena comes with its own work; an empty one stands for it.
        rt->scenes().RegisterNamed(kArenaSceneName, [](ef::Scene&) { return ef::Status{}; });
        // Level 1's scene, with the fade in it (it is not kept across scenes here).
        rt->scenes().Register(2, "Level1", [](ef::Scene& s) {
            ef::GameObject* fade = s.CreateGameObject("TransitionFX");
            fade->AddComponent<TransitionMask>();
            fade->AddComponent<TransitionFX>();
            s.CreateGameObject("Replay")->AddComponent<ReplayButton>();
            return ef::Status{};
        });
        // A fatal assertion cannot stand in a constructor, so a failed load is reported and the
        // set-up goes on.
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(2).ok());
        rt->RunFrames(1);
    }
    ReplayButton* Replay() { return rt->scenes().FindObjectOfType<ReplayButton>(); }

    int& bannerHides = core.bannersHidden;
};

using gamecore_SceneLoading = SceneLoading;

TEST_F(gamecore_SceneLoading, AFadedLoadIgnoresASecondClickThenEmptiesTheBusAndHidesTheBanner) {
    ReplayButton* replay = Replay();
    ASSERT_TRUE(EventDispatcher::HasListeners(EventID::Victory));
    replay->OnClick();
    EXPECT_TRUE(SceneMgr::isLoading);
    EXPECT_FALSE(TransitionFX::fadeDone);
    rt->RunFrames(10);
    replay->OnClick();
    EXPECT_EQ(replay->loadsStarted, 1);
    EXPECT_EQ(activeIndex(), 2);

    // Thirty frames in all, 0.5 s, take the 0.4 s fade past its end. The replay button goes with
    // scene 2, so its pointer must not be used from here on.
    rt->RunFrames(20);
    EXPECT_EQ(activeIndex(), 3);
    EXPECT_FALSE(SceneMgr::isLoading);
    EXPECT_TRUE(TransitionFX::fadeDone);
    EXPECT_EQ(bannerHides, 1);
    EXPECT_TRUE(logs.Contains("Loaded scene 3 (Level2)"));
    EventDispatcher::PostEvent(EventID::Victory, nullptr);
    EXPECT_TRUE(logs.Contains("PostEvent, event : Victory, no listener for this event"));
}

TEST_F(gamecore_SceneLoading, ALoadWithoutFadeKeepsTheBusAndTheBanner) {
    SceneMgr::LoadScene(5, "HomePage", false);
    EXPECT_FALSE(SceneMgr::isLoading);
    rt->RunFrames(1);
    EXPECT_EQ(activeIndex(), 5);
    // The listener belongs to the replay button of scene 2, which is no longer the active scene.
    // It is still registered, so leaving a scene does not empty the bus by itself; the faded load
    // does that.
    EXPECT_TRUE(EventDispatcher::HasListeners(EventID::Victory));
    EXPECT_EQ(bannerHides, 0);

    // By name it is always faded; without a fade object the screen counts as covered at once.
    SceneMgr::LoadSceneWithName(kArenaSceneName);
    rt->RunFrames(1);
    EXPECT_EQ(rt->scenes().activeScene()->name(), kArenaSceneName);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::Victory));
    // The text follows the type's name without a space, and the log is searched for exactly that,
    // here and for TestManager below.
    EXPECT_TRUE(logs.Contains("TransitionFXis nothing"));
}

TEST_F(gamecore_SceneLoading, AFadeStartedWhileCoveringReplacesThePendingAction) {
    std::vector<std::string> ran;
    TransitionFX* fx = TransitionFX::Instance();
    fx->StartFade([&] { ran.push_back("first"); });
    rt->RunFrames(10);
    fx->StartFade([&] { ran.push_back("second"); });
    rt->RunFrames(30);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(TransitionFX::fadeDone);
    // The cover stays closed after the action has run, until EndFade opens it.
    EXPECT_FLOAT_EQ(fx->animator->coverAlpha(), 1);
    fx->EndFade();
    rt->RunFrames(30);
    EXPECT_FLOAT_EQ(fx->animator->coverAlpha(), 0);
}

TEST_F(gamecore_SceneLoading, AMissingSceneSingletonIsCreatedOnceAndDiesWithItsScene) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "TestManager");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(logs.Count("TestManageris nothing"), 1);

    // A second one removes itself.
    TestManager* second = scene().CreateGameObject("Other")->AddComponent<TestManager>();
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_EQ(TestManager::Instance(), first);

    // The next scene's own instance is found, not created.
    rt->scenes().Register(7, "WithManager", [](ef::Scene& s) {
        s.CreateGameObject("Mgr")->AddComponent<TestManager>();
        return ef::Status{};
    });
    SceneMgr::LoadScene(7, "", false);
    rt->RunFrames(1);
    TestManager* next = TestManager::Instance();
    ASSERT_NE(next, nullptr);
    // "Mgr" is the name given by the scene's build function; an instance created on demand would
    // be called "TestManager" and would log once more.
    EXPECT_EQ(next->name(), "Mgr");
    EXPECT_EQ(logs.Count("TestManageris nothing"), 1);
}

TEST_F(gamecore_SceneLoading, ASingletonResourceIsBuiltFromItsTemplateAndKept) {
    EXPECT_EQ(Dialog::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "No resource template \"Dialog\""));

    Dialog::path = "Dialogs/";
    ResourceTemplates::Register("Dialogs/Dialog", [](ef::Scene& s) {
        ef::GameObject* root = s.CreateGameObject("DialogRoot");
        s.CreateGameObject("Body", &root->transform())->AddComponent<Dialog>();
        return root;
    });
    Dialog* d = Dialog::Instance();
    ASSERT_NE(d, nullptr);
    SceneMgr::LoadScene(4, "", false);
    rt->RunFrames(1);
    EXPECT_EQ(Dialog::Instance(), d);
    // Both the templates and Dialog::path are static and outlive this case. Dialog is a type of
    // these tests, so its path has to be put back here by hand.
    ResourceTemplates::Clear();
    Dialog::path.clear();
}

TEST_F(gamecore_SceneLoading, TimedScreensUseTheirOwnClocks) {
    auto* loader = scene().CreateGameObject("Loader")->AddComponent<TimedSceneLoader>();
    loader->NextScenes = "Level5";
    ef::Time::SetTimeScale(0);
    // At 60 frames a second, 299 frames stop just short of 5 s and 301 are just past it, so
    // rounding at the 300th frame does not matter.
    rt->RunFrames(299);
    EXPECT_EQ(activeIndex(), 2);
    rt->RunFrames(2);  // 5 s of real time, even paused
    EXPECT_EQ(activeIndex(), 6);

    // The overlay goes after 20 s of game time: never while paused.
    ef::GameObject* overlay = scene().CreateGameObject("Loading");
    overlay->AddComponent<LoadingPanel>();
    // 1300 frames are about 21.7 s of real time, more than the overlay's 20 s, yet its clock has
    // stood still. It needs about 1200 frames of running time from the next line on.
    rt->RunFrames(1300);
    EXPECT_TRUE(overlay->activeSelf());
    ef::Time::SetTimeScale(1);
    rt->RunFrames(1199);
    EXPECT_TRUE(overlay->activeSelf());
    rt->RunFrames(2);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(gamecore_SceneLoading, TheBackKeyPressesTheButtonOnItsObject) {
    // The game's own services: the engine's back key and the object's button.
    GameCoreServices game;
    // Declared after the services it is given, so it is destroyed before them.
    const ScopedCoreServices usingTheGames(game);
    ef::InputSystem input(*rt);
    int clicks = 0;
    ef::GameObject* close = scene().CreateGameObject("Close");
    close->AddComponent<ef::ui::RectTransform>();
    close->AddComponent<ef::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    // Added after the button, because it takes the object's button when it is created.
    close->AddComponent<AndroidBackButton>();
    rt->RunFrames(3);
    EXPECT_EQ(clicks, 0);
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::Escape));
    rt->RunFrames(1);
    EXPECT_EQ(clicks, 1);
    ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::Escape));
    rt->RunFrames(2);
    EXPECT_EQ(clicks, 1) << "one press, one click";
}

TEST_F(gamecore_SceneLoading, ABackButtonWithoutAButtonIsNamedAndPressesNothing) {
    GameCoreServices game;
    const ScopedCoreServices usingTheGames(game);
    ef::InputSystem input(*rt);
    ef::GameObject* close = scene().CreateGameObject("Close");
    close->AddComponent<AndroidBackButton>();
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "\"Close\" has no button"));
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::Escape));
    rt->RunFrames(2);  // nothing to press, and nothing fails
    // A button added later is not the one it took at creation.
    int clicks = 0;
    close->AddComponent<ef::ui::RectTransform>();
    close->AddComponent<ef::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    // The key is released first so that the next event is a new press.
    ef::Input::Feed(ef::InputEvent::KeyRelease(ef::Key::Escape));
    rt->RunFrames(1);
    ef::Input::Feed(ef::InputEvent::KeyPress(ef::Key::Escape));
    rt->RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST(gamecore_GameCoreServices, AMoreGamesRequestWithoutAPromotionGoesOnAtOnce) {
    GameCoreServices game;
    int closed = 0;
    // The callback has run by the time ShowMoreGames returns, so a caller that goes on inside it
    // is not held up.
    game.ShowMoreGames([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    game.ShowMoreGames(nullptr);  // no callback: nothing to call
}

TEST(gamecore_APIExtention, CorrectStringAndShuffle) {
    EXPECT_EQ(APIExtension::CorrectString(std::nullopt), std::nullopt);
    EXPECT_EQ(APIExtension::CorrectString(""), std::nullopt);
    // Carriage returns are dropped wherever they stand, and the line feed stays.
    EXPECT_EQ(APIExtension::CorrectString("a\r\nb\r"), "a\nb");

    // From the last index down to 1, each swapped with a random index strictly below it.
    std::vector<int> asked;
    std::vector<int> list = {0, 1, 2, 3};
    APIExtension::Shuffle(list, [&](int i) {
        asked.push_back(i);
        return 0;
    });
    EXPECT_EQ(asked, (std::vector<int>{3, 2, 1}));
    // The callback gets the index being filled, which is also the exclusive upper bound of its
    // answer. With 0 as the answer each time, {0, 1, 2, 3} becomes {3, 1, 2, 0}, then {2, 1, 3,
    // 0}, then {1, 2, 3, 0}.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0}));

    for (int round = 0; round < 50; ++round) {
        std::vector<int> v = {0, 1, 2, 3, 4, 5};
        APIExtension::Shuffle(v);
        // Because an index is never swapped with itself, the result is one cycle through all the
        // elements and none keeps its place. This holds for every random sequence, so the check
        // cannot fail by chance; allowing the index itself as a partner would break it.
        for (int i = 0; i < 6; ++i) EXPECT_NE(v[static_cast<size_t>(i)], i);
    }
}

}  // namespace
}  // namespace ef::game::test
