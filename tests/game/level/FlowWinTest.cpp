// The win and the victory: both doors, once; the chained levels and the victory page; replays;
// the cage; levels that lack what the flow needs.
#include <gtest/gtest.h>

#include <any>

#include "engine/content/LevelBuilder.hpp"
#include "game/GameComponents.hpp"
#include "game/services/AttributionEventToken.hpp"
#include "tests/game/level/LevelFlowFixture.hpp"

namespace ef::game::test {
namespace {

// Counts the Victory events for each test built on it, including the parameterised fixtures below.
// The count tells a win through the doors, which posts the event, from a skip, which does not.
class FlowWinTest : public LevelFlowFixture {
  protected:
    FlowWinTest() { CountVictories(); }
    void CountVictories() {
        EventDispatcher::RegisterListener(
            EventID::Victory,
            MakeListener(this, 1, [this](ef::Component*, const std::any&) { ++victories; }));
    }
    int victories = 0;
};

TEST_F(FlowWinTest, TheWinNeedsBothDoorsAndComesAtTheFireDoorsNextStep) {
    Play(2);
    // Checked first, so that a missing win further down cannot be blamed on a missing key.
    ASSERT_TRUE(fireC()->hasKey);
    ASSERT_TRUE(iceC()->hasKey);

    Teleport(fireC(), kFireDoorX);
    Steps(10);
    EXPECT_TRUE(FireCharacterDoor::openFire);
    EXPECT_FALSE(flow()->win) << "the ice door is still closed";

    Teleport(iceC(), kIceDoorX);
    int steps = 0;
    // The number of steps a teleported character needs to be noticed by its door is not fixed, so
    // the loop waits for the flag. The limit of 10 turns a door that never opens into a failed
    // assertion instead of an endless loop.
    while (!IceCharacterDoor::openIce && steps < 10) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(IceCharacterDoor::openIce);
    // In the step the ice door opened, the fire door may have checked before or after it.
    if (!flow()->win) Steps(1);
    EXPECT_TRUE(flow()->win) << "at the fire door's next stay step";
    EXPECT_TRUE(flow()->wined);
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(fireC()->isWin);
    EXPECT_TRUE(iceC()->isWin);

    // The fire door keeps calling CheckWin every step; a character leaving changes nothing.
    Teleport(iceC(), kIceStart);
    // The win is latched: with the ice character back at its start and the fire door still
    // checking for 20 steps, the win stays and the event is not posted again.
    Steps(20);
    EXPECT_TRUE(flow()->win);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(ef::Prefs::GetInt("win", 0), 1);
}

TEST_F(FlowWinTest, OneCharacterInItsDoorWinsNothing) {
    Play(2);
    Teleport(iceC(), kIceDoorX);
    Steps(50);
    EXPECT_FALSE(flow()->win);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(sceneIndex(), 3);
}

// One win at a level below, at or above the chaining limit. A chained level loads its successor
// and pays its coins at once; another stays in its scene, shows the victory page and leaves the
// payment to the popup.
struct VictoryCase {
    int level;
    bool chained;  // with MergeLevelMax 5
};

class FlowVictoryTest : public FlowWinTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(FlowVictoryTest, ChainedLevelsLoadTheNextOneThreeRealSecondsLaterOthersShowTheVictoryPage) {
    const VictoryCase& c = GetParam();
    // Unlocked up to the level before, so this is a first win and must raise the value by one; for
    // level 3 it goes from 2 to 3.
    GameConfig::SetLevelUnlocked(c.level - 1);
    GameConfig::SetGold(50);
    Play(c.level);
    // Three coins come to 300, so a chained level ends with 50 + 300 = 350 gold and a level with
    // the page stays at 50.
    for (int i = 0; i < 3; ++i) flow()->CollectCoin(GameConfig::coinValue);
    IntoDoors();
    ASSERT_TRUE(flow()->win);

    // A pause after the win does not hold the victory back: it waits on real time.
    ef::Time::SetTimeScale(0);
    // Stops at 2.8 s, short of the 3 s; the further 0.3 s below goes past it. The two checks
    // together pin down the moment of the victory.
    Seconds(2.8f);
    EXPECT_EQ(sceneIndex(), c.level + 1);
    EXPECT_EQ(GameConfig::LevelUnlocked(), c.level - 1) << "nothing is unlocked before the 3 s";
    Seconds(0.3f);

    EXPECT_EQ(GameConfig::LevelUnlocked(), c.level);
    EXPECT_TRUE(MainMenuFlags::isWin);
    EXPECT_FALSE(MainMenuFlags::isLose);
    EXPECT_EQ(MainMenuFlags::collectedWinGold, 300);
    EXPECT_EQ(CountAnalytics("Lv_Com" + std::to_string(c.level)), 1);
    if (c.chained) {
        EXPECT_EQ(sceneIndex(), c.level + 2) << "the next level's scene";
        EXPECT_EQ(GameConfig::CurrentLevel(), c.level + 1);
        EXPECT_FLOAT_EQ(GameConfig::Gold(), 350) << "the level's coins are paid directly";
    } else {
        EXPECT_EQ(sceneIndex(), c.level + 1);
        EXPECT_EQ(page(), "VictoryPage");
        EXPECT_EQ(GameConfig::CurrentLevel(), c.level);
        EXPECT_FLOAT_EQ(GameConfig::Gold(), 50) << "the victory popup pays the coins";
    }
}

// Level 5 is the limit itself and still chains; level 6 is the first that does not.
INSTANTIATE_TEST_SUITE_P(MergeLevelMax5, FlowVictoryTest,
                         ::testing::Values(VictoryCase{3, true}, VictoryCase{5, true},
                                           VictoryCase{6, false}));

TEST_F(FlowWinTest, WinningLevelOneSendsItsAttributionEventOnce) {
    // The token is static, so it is set before the level runs and cleared at the end; otherwise
    // later tests would send the event too.
    AttributionEventToken::lv1_completed = "lv1tok";
    Play(1);
    IntoDoors();
    // Steps on for 0.8 s with the characters in their doors, which gives a repeated send the
    // chance to show up in the count.
    Steps(40);
    Seconds(3.1f);
    EXPECT_EQ(logs.Count("Analytics attribution lv1tok"), 1);
    EXPECT_EQ(CountAnalytics("Lv_Com1"), 1);
    EXPECT_EQ(sceneIndex(), 3);
    AttributionEventToken::lv1_completed.clear();
}

TEST_F(FlowWinTest, ANewLevelLogsItsStartOnceAndSetsUpItsInterface) {
    // Level 3 counts as new because the stored level is 2. Starting it logs the event and stores
    // 3, so loading scene 4, which is level 3 again, logs nothing more.
    GameConfig::SetLastestLevel(2);
    specs[3].levelInterface = true;
    Play(3);
    EXPECT_EQ(CountAnalytics("Lv_Start3"), 1);
    EXPECT_EQ(GameConfig::LastestLevel(), 3);
    EXPECT_EQ(LevelText(), "关卡 3");
    EXPECT_FALSE(flow()->keyFire->activeSelf()) << "the interface's keys wait for their pick-ups";
    EXPECT_FALSE(flow()->keyIce->activeSelf());
    // The argument picks the character as elsewhere, true for fire and false for ice, so only the
    // ice key may appear.
    flow()->FindKey(false);
    EXPECT_TRUE(flow()->keyIce->activeSelf());
    EXPECT_FALSE(flow()->keyFire->activeSelf());
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(4).ok());
    Steps(1);
    EXPECT_EQ(CountAnalytics("Lv_Start3"), 1) << "a replay is no new start";
}

TEST_F(FlowWinTest, ReplayingAWonLevelHidesTheLettersAndLeavesLevelUnlocked) {
    // Level 3 lies below the 7 already unlocked, which makes this a replay. The pick-ups then stay
    // hidden and empty, and winning must not pull the unlocked level back to 3.
    GameConfig::SetLevelUnlocked(7);
    GameConfig::SetCurrentIDWordIngame(3);  // "RED"
    specs[3].letterPickups = 2;
    specs[3].levelInterface = true;
    Play(3);
    for (LetterInGameController* l : Letters()) {
        EXPECT_FALSE(l->gameObject().activeSelf());
        EXPECT_FALSE(Given(l).has_value());
    }
    EXPECT_EQ(Slots(), 3u) << "the word's slots are laid out all the same";
    IntoDoors();
    Seconds(3.1f);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 7);
    EXPECT_EQ(GameConfig::CurrentLevel(), 4) << "a chained replay goes on to the next level";
    EXPECT_EQ(sceneIndex(), 5);
}

TEST_F(FlowWinTest, SkipByCoinsRunsTheDelayedVictoryOnce) {
    Play(4);
    flow()->CollectCoin(200);
    // The victory is called directly, without the doors. The second call must do nothing: paying
    // twice would give 400 gold.
    flow()->Victory(false);
    flow()->Victory(false);
    Seconds(3.1f);
    EXPECT_EQ(GameConfig::CurrentLevel(), 5);
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 200) << "paid once";
    EXPECT_EQ(sceneIndex(), 6);
    EXPECT_EQ(victories, 0) << "no door sequence, no Victory event";
}

TEST_F(FlowWinTest, SkippingAVictoryPageLevelGoesOnToTheNextLevel) {
    // A win through the doors of level 7 would show the page, since it lies above the limit of 5.
    // The skip loads level 8 instead, which is scene 9.
    Play(7);
    flow()->Victory(true);
    Seconds(3.1f);
    EXPECT_EQ(sceneIndex(), 9);
    EXPECT_EQ(GameConfig::CurrentLevel(), 8);
}

TEST_F(FlowWinTest, ThePetTutorialLevelShowsTheVictoryPageEvenWhenChained) {
    // Level 2 would chain; the flag on the flow overrides that, so the page appears and the
    // current level stays 2.
    specs[2].extra = [](ef::Scene& s) { s.FindObjectOfType<GameManager>()->isTutorialPet = true; };
    Play(2);
    IntoDoors();
    Seconds(3.1f);
    EXPECT_EQ(page(), "VictoryPage");
    EXPECT_TRUE(MainMenuFlags::isTutorialPet);
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
}

TEST_F(FlowWinTest, WinningTheLastLevelReturnsHome) {
    // Raised above 150 so that this level chains. The current level still moves to 151, but there
    // is no further level to load and the home scene comes up.
    mergeLevelMax = 200;
    Play(150);
    IntoDoors();
    Seconds(3.1f);
    EXPECT_EQ(GameConfig::CurrentLevel(), 151);
    EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(FlowWinTest, AVictoryPageLevelWithoutThePageStillEnds) {
    // Level 6 relies on the page, whose popup would pay the coins. Without the page the 400 coins
    // must be paid directly, and the level ends at the home scene after an error is logged.
    specs[6].victoryPage = false;
    Play(6);
    flow()->CollectCoin(400);
    IntoDoors();
    Seconds(3.1f);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "no page \"VictoryPage\""));
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 400);
}

TEST_F(FlowWinTest, ATriedSkinIsTakenOffAfterTheVictory) {
    // Skin 12 is the one being tried and 4 the one to go back to. After the victory 4 is selected
    // again, and the marker is reset so that nothing is left to restore.
    GameConfig::SetSelectedSkin(12);
    GameConfig::SetLastSelectedSkin(4);
    Play(2);
    IntoDoors();
    Seconds(3.1f);
    EXPECT_EQ(GameConfig::SelectedSkin(), 4);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), GameManager::kNoSkinTried);
}

// --- where the characters go: their doors, or celebrate in place ---------------------------------

struct InPlaceCase {
    const char* name;
    int level;
    // Only the sign is used: 0 or more puts a cage in the level, and the test fills it with its
    // own skin constant.
    int cageSkin;    // -1: doors
    bool skinOwned;  // the cage's skin is owned already
    bool walks;      // into their doors
    bool cageOpens;
};

class FlowDoorSequenceTest : public FlowWinTest,
                             public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(FlowDoorSequenceTest, CharactersWalkIntoTheirDoorsOnlyWhereTheLevelHasThem) {
    const InPlaceCase& c = GetParam();
    mergeLevelMax = 200;  // every case chains into the next level
    const int skin = 21;  // a rescue skin
    if (c.skinOwned) GameConfig::UnlockSkin(skin);
    if (c.cageSkin >= 0) specs[c.level].cageSkin = skin;
    Play(c.level);
    if (c.cageSkin >= 0) {
        // With a cage the characters stand on either side of x 0 rather than at the door
        // positions.
        Teleport(fireC(), -0.2f);
        Teleport(iceC(), 0.2f);
        Steps(3);
    } else {
        IntoDoors();
    }
    ASSERT_TRUE(flow()->win);
    // Taken at the moment of the win, so that a character meant to celebrate in place can be shown
    // not to have moved.
    const float fireAtWin = fireC()->transform().position().x;
    EXPECT_EQ(GameConfig::NewSkinID(), c.cageOpens ? skin : 0);
    Steps(30);  // 0.6 s: a walk runs from 0.5 s to 0.75 s; a new skin's cage opens for 0.5 s first
    // Levels with doors have no cage, so the pointer is tested first and a missing cage counts as
    // one that did not open.
    EXPECT_EQ(TheCage() && TheCage()->haveOpen, c.cageOpens)
        << "the cage opens for a skin not owned";
    const std::string state = State(fireC());
    // True when the state's name starts with "win", the celebration in place; a walking character
    // must be in some other state at 0.6 s.
    EXPECT_EQ(state.rfind("win", 0) == 0, !c.walks) << c.name << ": " << state;
    if (!c.walks) {
        EXPECT_NEAR(fireC()->transform().position().x, fireAtWin, 0.01f) << c.name;
    }
    Seconds(3.1f);
    EXPECT_EQ(GameConfig::LevelUnlocked(), c.level) << c.name << ": the level ends normally";
    EXPECT_EQ(sceneIndex(), c.level + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FlowDoorSequenceTest,
    ::testing::Values(InPlaceCase{"doors", 2, -1, false, true, false},
                      InPlaceCase{"new skin in a cage", 3, 21, false, false, true},
                      InPlaceCase{"owned skin in a cage", 3, 21, true, false, false},
                      InPlaceCase{"level 121", 121, -1, false, false, false}),
    [](const auto& test) {
        // GoogleTest allows only letters, digits and underscores in the name of a parameterised
        // case, so the spaces are replaced.
        std::string n = test.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// --- levels that lack a piece ------------------------------------------------------------------

struct MissingCase {
    const char* name;
    std::function<void(LevelSpec&)> remove;
    const char* named;
};

class FlowMissingPieceTest : public FlowWinTest,
                             public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FlowMissingPieceTest, ALevelWithoutAPieceItNeedsNamesItAndReturnsHome) {
    const MissingCase& c = GetParam();
    // The spec is changed before Play, because the level is built from it.
    c.remove(specs[2]);
    Play(2);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, c.named)) << c.name;
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "back to the home screen"));
    Steps(2);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_TRUE(MainMenuFlags::isHome);
    EXPECT_FALSE(MainMenuFlags::isWin);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, FlowMissingPieceTest,
    ::testing::Values(MissingCase{"ice_door", [](LevelSpec& s) { s.iceDoor = false; },
                                  "a door (or cage) for the ice character"},
                      MissingCase{"fire_key", [](LevelSpec& s) { s.fireKey = false; },
                                  "the fire key (tag \"KeyFire\")"},
                      MissingCase{"ice_character", [](LevelSpec& s) { s.iceCharacter = false; },
                                  "the ice character"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FlowWinTest, ARefusedLevelCannotBeWon) {
    specs[2].iceKey = false;
    specs[2].extra = [](ef::Scene& s) {
        // Tries to win a refused level from inside its own start: both door flags are forced open,
        // then the door check and the skip are called. Neither may start a victory.
        s.CreateGameObject("Hook")->AddComponent<FlowTestHook>()->onStart = [] {
            FireCharacterDoor::openFire = IceCharacterDoor::openIce = true;
            GameManager::Instance()->CheckWin(0);
            GameManager::Instance()->Victory(false);
        };
    };
    Play(2);
    // Waits past the 3 s delay, so that a victory started by mistake would have unlocked the level
    // by now.
    Seconds(3.1f);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 0);
    EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(FlowWinTest, AMapLevelWithoutItsCharactersIsRefused) {
    // The build options hold a pointer to this registry, so it has to stay alive for as long as
    // the scene builder may run.
    ef::ComponentRegistry registry;
    RegisterGameComponents(registry);
    ef::LevelBuildOptions options;
    options.registry = &registry;
    rt->scenes().Register(
        60, "MapLevel",
        ef::LevelSceneBuilder(std::string(EF_FLOW_FIXTURES) + "/flow_no_characters.tmj", options));
    const ef::Status loaded = rt->scenes().LoadSceneImmediate(60);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_NE(flow(), nullptr);
    EXPECT_FALSE(flow()->fire) << "the map's properties set the layout";
    EXPECT_TRUE(flow()->isTutorialPet);
    Steps(2);
    // Both missing characters are named, so the search does not stop at the first piece it cannot
    // find.
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "the fire character"));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "the ice character"));
    EXPECT_EQ(sceneIndex(), 1);
}

}  // namespace
}  // namespace ef::game::test
