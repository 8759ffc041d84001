// The shared door: both characters holding their keys raise its flags, which together win the
// level and leave the heart effect once.
#include <gtest/gtest.h>

#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

// Places one shared door and moves two key-holding characters in and out of its trigger, checking
// the door's own flag for each character, the static openVa that needs both, and the win that
// follows. openVa belongs to the class, not to one door, so it is read apart from the instance
// flags. Hearts are counted in the scene to show that a second joint entry leaves no second one.
class SharedDoorTest : public ElementFixture {
  protected:
    SharedDoor* PlaceSharedDoor(float x) {
        ef::GameObject* o = scene().CreateGameObject("SharedDoor");
        // Stays inactive until the trigger, heartEffect and pos1 are set, so the door never runs
        // half configured.
        o->SetActive(false);
        o->transform().SetPosition({x, 0, 0});
        auto* trigger = o->AddComponent<ef::BoxCollider2D>();
        trigger->SetTrigger(true);
        trigger->SetSize({1.6f, kDoorHeight});
        // Lifts the box by half its height, so it stands on the object's position instead of being
        // centred on it.
        trigger->SetOffset({0, kDoorHeight * 0.5f});
        ef::GameObject* heartAt = scene().CreateGameObject("pos1", &o->transform());
        heartAt->transform().SetLocalPosition({0, 1.6f, 0});
        auto* door = o->AddComponent<SharedDoor>();
        door->heartEffect = "elements/DoorHeartEffect";
        door->pos1 = heartAt;
        o->SetActive(true);
        return door;
    }
    int Hearts() {
        int n = 0;
        for (const auto& root : scene().rootObjects()) n += root->name == "DoorHeartEffect" ? 1 : 0;
        return n;
    }
};

TEST_F(SharedDoorTest, BothCharactersWithKeysRaiseItsFlagsAndWin) {
    Ground();
    SharedDoor* door = PlaceSharedDoor(0);
    // The 1.6 wide trigger at x = 0 covers -0.8 to 0.8, so fire at -0.4 is inside and ice at 6 is
    // outside.
    CharactersWithKeys(-0.4f, 6);
    GameManager* gm = Flow();
    Steps(4);
    ASSERT_FALSE(gm->refused());
    EXPECT_TRUE(door->openVaF);
    EXPECT_FALSE(door->openVaI);
    EXPECT_FALSE(SharedDoor::openVa);
    EXPECT_EQ(State(fire), "door_1");
    EXPECT_FALSE(gm->win);

    MoveTo(ice, 0.4f);
    Steps(3);
    EXPECT_TRUE(door->openVaI);
    EXPECT_TRUE(SharedDoor::openVa);
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(Hearts(), 1);
    EXPECT_FALSE(door->win) << "the heart is left once";

    MoveTo(ice, 6);
    Steps(3);
    EXPECT_FALSE(door->openVaI);
    EXPECT_FALSE(SharedDoor::openVa);
    EXPECT_FALSE(ice->isDoor) << "out of the door the character may idle again";
    EXPECT_TRUE(gm->win) << "a won level stays won";
    MoveTo(ice, 0.4f);
    Steps(3);
    EXPECT_TRUE(SharedDoor::openVa);
    EXPECT_EQ(Hearts(), 1);
}

TEST_F(SharedDoorTest, CharactersWithoutTheirKeysRaiseNothing) {
    Ground();
    SharedDoor* door = PlaceSharedDoor(0);
    fire = Character<FireController>({-0.4f, 0});
    ice = Character<IceController>({0.4f, 0});
    Steps(5);
    EXPECT_FALSE(door->openVaF);
    EXPECT_FALSE(door->openVaI);
    EXPECT_FALSE(SharedDoor::openVa);
    EXPECT_EQ(Hearts(), 0);
}

}  // namespace
}  // namespace ef::game::test
