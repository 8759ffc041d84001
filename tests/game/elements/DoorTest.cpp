// The two character doors through real triggers: opening, closing, whom they ignore, the win
// they make together, closing after the win, and the rescue-level rule.
#include <gtest/gtest.h>

#include "engine/render/Renderer.hpp"
#include "game/level/GameTutorial.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

// Moves characters in and out of door triggers and reads back the doors' animation states, sounds
// and static flags. A door opens for its own character holding its key and raises openFire or
// openIce; leaving lowers the flag and closes it again. When both flags are up the fire door's
// next stay wins the level through the GameManager, and some time later the doors close over their
// characters, except in rescue levels. Since triggers act only as the game steps, each move is
// followed by a few Steps before anything is checked.
class DoorTest : public ElementFixture {};

TEST_F(DoorTest, FireDoorOpensForItsCharacterWithKeyAndClosesWhenItLeaves) {
    Ground();
    FireCharacterDoor* door = FireDoor(0);
    CharactersWithKeys(-5, 5);
    ASSERT_TRUE(fire->hasKey);
    EXPECT_EQ(StateOf(door), "Closed");

    // Four steps cover the entry and several stays, which is what makes the single "OpenDoor"
    // below meaningful.
    MoveTo(fire, 0);
    Steps(4);
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(FireCharacterDoor::openFire);
    EXPECT_EQ(StateOf(door), "doorFire");
    EXPECT_EQ(Played("OpenDoor"), 1) << "the door opens once however long the character stays";
    EXPECT_TRUE(fire->isDoor);
    EXPECT_EQ(State(fire), "door_1");
    Seconds(0.7f);
    EXPECT_NEAR(door->gameObject().transform().GetChild(0)->localPosition().y, 1.95f, 1e-3f)
        << "the open clip lifts the leaf into the frame and holds it there";

    // Leaving undoes the whole opening: the door's own state, the shared flag and the character's
    // isDoor.
    MoveTo(fire, -5);
    Steps(3);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(FireCharacterDoor::openFire);
    EXPECT_FALSE(fire->isDoor);
    EXPECT_EQ(StateOf(door), "doorFireClose");
    EXPECT_EQ(Played("CloseDoor"), 1);

    MoveTo(fire, 0);
    Steps(3);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(StateOf(door), "doorFire");
    EXPECT_EQ(Played("OpenDoor"), 2) << "re-entering opens the door again";
}

TEST_F(DoorTest, IceDoorUsesItsOwnFlagAndStates) {
    Ground();
    IceCharacterDoor* door = IceDoor(0);
    // Ice is made standing in its doorway, so no move is needed to open the door; fire stays out
    // at -5.
    CharactersWithKeys(-5, 0);
    Steps(3);
    EXPECT_TRUE(IceCharacterDoor::openIce);
    EXPECT_FALSE(FireCharacterDoor::openFire);
    EXPECT_EQ(StateOf(door), "DoorIceOpen");
    EXPECT_EQ(State(ice), "door_1");
    MoveTo(ice, 5);
    Steps(3);
    EXPECT_FALSE(IceCharacterDoor::openIce);
    EXPECT_EQ(StateOf(door), "DoorIceClose");
    EXPECT_EQ(Played("CloseDoor"), 1);
}

// One visit to one door. The door and the visitor are chosen separately, so a character can also
// be sent to the other's door.
struct VisitCase {
    bool fireDoor;     // the door visited
    bool fireVisitor;  // who stands in it
    bool withKey;
    // The expected outcome, true only where door and visitor match and the key is held.
    bool opens;
};

class DoorVisitTest : public ElementFixture, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(DoorVisitTest, OnlyItsOwnCharacterHoldingItsKeyOpensIt) {
    const VisitCase& v = GetParam();
    Ground();
    // One branch is cast to the base class because the two door types share no other common type
    // for the conditional; the visitor below is picked the same way.
    CharacterDoor* door = v.fireDoor ? static_cast<CharacterDoor*>(FireDoor(0)) : IceDoor(0);
    if (v.withKey) {
        CharactersWithKeys(-5, 5);
    } else {
        fire = Character<FireController>({-5, 0});
        ice = Character<IceController>({5, 0});
    }
    PlayerController* visitor = v.fireVisitor ? static_cast<PlayerController*>(fire) : ice;
    MoveTo(visitor, 0);
    Steps(4);
    EXPECT_EQ(door->isOpen, v.opens);
    // Reads the flag of the door visited, not that of the visitor.
    EXPECT_EQ(v.fireDoor ? FireCharacterDoor::openFire : IceCharacterDoor::openIce, v.opens);
    EXPECT_EQ(visitor->isDoor, v.opens);
    EXPECT_EQ(Played("OpenDoor"), v.opens ? 1 : 0);
    MoveTo(visitor, -5);
    Steps(3);
    EXPECT_EQ(Played("CloseDoor"), v.opens ? 1 : 0) << "a visit that opened nothing closes nothing";
}

// Six of the eight combinations: each door with its own character, with and without the key, and
// with the other character holding a key. The other character without a key is not run.
INSTANTIATE_TEST_SUITE_P(
    Visitors, DoorVisitTest,
    ::testing::Values(VisitCase{true, true, true, true}, VisitCase{true, true, false, false},
                      VisitCase{true, false, true, false}, VisitCase{false, false, true, true},
                      VisitCase{false, false, false, false}, VisitCase{false, true, true, false}),
    [](const ::testing::TestParamInfo<VisitCase>& i) {
        // Builds a readable case name: {true, false, true, false} becomes "FireDoorIceWithKey".
        return std::string(i.param.fireDoor ? "FireDoor" : "IceDoor") +
               (i.param.fireVisitor ? "Fire" : "Ice") + (i.param.withKey ? "WithKey" : "NoKey");
    });

TEST_F(DoorTest, LevelIsWonAtTheFireDoorsNextStayNotByTheIceDoor) {
    Ground();
    FireDoor(-2);
    IceDoor(2);
    // Fire starts in its doorway at -2 while ice waits at 6, clear of its door at 2, so only one
    // flag is up at first.
    CharactersWithKeys(-2, 6);
    GameManager* gm = Flow();
    Steps(5);
    ASSERT_FALSE(gm->refused());
    ASSERT_TRUE(FireCharacterDoor::openFire);
    ASSERT_FALSE(gm->win);

    MoveTo(ice, 2);
    // The fire door's stay comes before the ice door's in a step, so the step in which the ice
    // door raises its flag ends without a win; the fire door's next stay wins.
    for (int i = 0; i < 4 && !IceCharacterDoor::openIce; ++i) Steps(1);
    ASSERT_TRUE(IceCharacterDoor::openIce);
    EXPECT_FALSE(gm->win);
    // Exactly one step more, to show that the win comes at the very next stay.
    Steps(1);
    EXPECT_TRUE(gm->win);
    EXPECT_TRUE(gm->wined);
}

TEST_F(DoorTest, AfterTheWinTheDoorClosesOnItsCharacter) {
    Ground();
    FireCharacterDoor* fireDoor = FireDoor(-2);
    IceCharacterDoor* iceDoor = IceDoor(2);
    CharactersWithKeys(-2, 2);
    GameManager* gm = Flow();
    Steps(4);
    ASSERT_TRUE(gm->win);
    // Sounds are counted from here, so only closings after the win are measured.
    const int closedBefore = Played("CloseDoor");
    // The closing is bracketed: doors still open after 2.3 s, both closed after 2.6 s, with one
    // "CloseDoor" sound from each.
    Seconds(2.3f);
    EXPECT_EQ(StateOf(fireDoor), "doorFire");
    EXPECT_EQ(Played("CloseDoor"), closedBefore);
    Seconds(0.3f);
    EXPECT_EQ(StateOf(fireDoor), "doorFireClose");
    EXPECT_EQ(StateOf(iceDoor), "DoorIceClose");
    EXPECT_EQ(Played("CloseDoor"), closedBefore + 2);
    EXPECT_EQ(fire->characterRenderer->sortingLayerName, "Default");
    // The low order puts the character behind the door that closes on it.
    EXPECT_EQ(fire->characterRenderer->sortingOrder, -5);
    EXPECT_EQ(ice->characterRenderer->sortingOrder, -5);
}

TEST_F(DoorTest, InARescueLevelTheDoorsStayOpenAfterTheWin) {
    LoadLevelScene(16);  // level 15
    Ground();
    FireCharacterDoor* door = FireDoor(-2);
    IceDoor(2);
    CharactersWithKeys(-2, 2);
    GameManager* gm = Flow();
    Steps(4);
    ASSERT_TRUE(gm->win);
    const int orderBefore = fire->characterRenderer->sortingOrder;
    // Longer than the 2.6 s by which doors in an ordinary level have closed.
    Seconds(2.7f);
    EXPECT_EQ(StateOf(door), "doorFire");
    EXPECT_EQ(fire->characterRenderer->sortingOrder, orderBefore) << "not drawn behind a door";
    // The order must not have been -5 to begin with, or finding it unchanged would say nothing.
    EXPECT_NE(orderBefore, -5);
}

TEST_F(DoorTest, VictoryPositionComesFromTheAnchorOfTheDoorMadeLast) {
    Ground();
    FireCharacterDoor* first = FireDoor(-4);
    FireCharacterDoor* last = FireDoor(3);
    IceCharacterDoor* iceDoor = IceDoor(7);
    EXPECT_EQ(FireCharacterDoor::Instance.Get(), last);
    EXPECT_NE(FireCharacterDoor::Instance.Get(), first);
    const ef::Vec3 p = last->GetVictoryPos();
    // The anchor sits 0.1 to the right of the door at 3, so x is 3.1.
    EXPECT_FLOAT_EQ(p.x, 3.1f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    // False asks for the ice door. The result is empty when no such door exists, as shown after
    // the destruction below.
    const auto asked = LevelElements::Get().DoorVictoryPos(false);
    ASSERT_TRUE(asked.has_value());
    EXPECT_FLOAT_EQ(asked->x, iceDoor->GetVictoryPos().x);
    ef::GameObject::Destroy(&iceDoor->gameObject());
    Steps(1);
    EXPECT_FALSE(LevelElements::Get().DoorVictoryPos(false).has_value())
        << "a destroyed door is no one's door";
}

TEST(RescueLevelTest, LevelsThreeAndFifteenToOneFortyFiveEveryTen) {
    struct Case {
        int level;
        bool rescue;
    };
    // Besides plain misses, the list has near ones: 5 ends like the rescue levels but comes before
    // 15, 13 ends in 3, and 150 lies past the last. The rule takes a scene index, hence level + 1:
    // 15 is asked as 16.
    for (const Case& c :
         {Case{3, true}, Case{5, false}, Case{13, false}, Case{15, true}, Case{25, true},
          Case{105, true}, Case{145, true}, Case{150, false}, Case{10, false}, Case{1, false}})
        EXPECT_EQ(CharacterDoor::IsRescueSceneIndex(c.level + 1), c.rescue) << "level " << c.level;
}

TEST_F(DoorTest, RescueRuleReadsTheActiveScene) {
    EXPECT_FALSE(CharacterDoor::isRescueLevel());
    // Index 4 is level 3, the first rescue level; the scene active before it is not one.
    LoadLevelScene(4);
    EXPECT_TRUE(CharacterDoor::isRescueLevel());
}

TEST_F(DoorTest, TutorialDoorShowsTheFirstStepWhenItOpens) {
    Ground();
    // The level's tutorial, with one hint waiting to be shown.
    auto* tutorial = scene().CreateGameObject("GameTutorial")->AddComponent<GameTutorial>();
    ef::GameObject* hint = scene().CreateGameObject("Hint");
    hint->SetActive(false);
    tutorial->tutObjects = {hint};
    Door<FireCharacterDoor>(0, "anim/door_fire.json",
                            [](FireCharacterDoor& d) { d.isTutDoor = true; });
    // Fire is made in the doorway at 0 with its key, so the door opens within the next steps and
    // the tutorial switches the hidden hint on.
    CharactersWithKeys(0, 5);
    Steps(5);
    EXPECT_TRUE(tutorial->tutOpened) << "step 1: the tutorial's hints";
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
}  // namespace ef::game::test
