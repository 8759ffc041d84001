// The rescue cage through real triggers: dressing the caged pair, the keys' flights into the
// locks, the win with the caged skin, and the opening.
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton2D.hpp"
#include "game/core/GameConfig.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

// Builds a rescue cage by hand, stands the two characters inside or outside its trigger and steps
// the game to see how the cage answers. A character holding its key raises its static flag,
// openFire or openIce, and sends a flight from hud; the lock object turns active when that flight
// lands. With both keys sent, either a further stay in the trigger or the last landing brings the
// win, and a skin not yet owned also opens the cage. Tests therefore keep apart Steps, which lets
// triggers act, and Land, which finishes flights.
constexpr int kRescueSkin = 6;  // a rescue skin: not owned on a first run

class CageTest : public ElementFixture {
  protected:
    void SetUp() override {
        // Scene indexes run one ahead of level numbers, so level 15 is loaded as 15 + 1 = 16.
        LoadLevelScene(16);  // level 15, a rescue level
        Ground();
        hud = UnstartedInterfaceThatFlies();  // the keys fly from it into their locks
    }
    // Keys flying into the locks: the interface's key flights with a lock at their end, each
    // playing "BreakCage".
    int Flights() const { return Played("BreakCage"); }
    bool FireKeyFlying() const { return Flying(hud, "KeyFireFake") == 1; }
    bool IceKeyFlying() const { return Flying(hud, "KeyIceFake") == 1; }
    // The flights under way land (0.5 s).
    void Land() { Seconds(0.55f); }

    // The object stays inactive while its parts are attached and is switched on last, because
    // enabling the cage dresses the skeletons and empties the locks, which needs the references
    // and skinID in place.
    Cage* MakeCage(float x, int skin) {
        ef::GameObject* o = scene().CreateGameObject("Cage");
        o->SetActive(false);
        o->transform().SetPosition({x, 0, 0});
        auto* trigger = o->AddComponent<ef::BoxCollider2D>();
        trigger->SetTrigger(true);
        // With the offset of 0.8 the box reaches from y 0 to 1.6 and from x - 1 to x + 1: around a
        // cage at 0, characters at -0.5 and 0.5 stand in it, those at -8 and 8 do not.
        trigger->SetSize({2.0f, 1.6f});
        trigger->SetOffset({0, 0.8f});
        auto addSkeleton = [&](const char* name, const char* data, const char* idle, float at) {
            ef::GameObject* c = scene().CreateGameObject(name, &o->transform());
            c->transform().SetLocalPosition({at, 0.24f, 0});
            auto* s = c->AddComponent<ef::Skeleton2D>();
            s->skeletonName = data;
            s->initialAnimation = idle;
            return s;
        };
        auto lock = [&](const char* name, float at) {
            ef::GameObject* c = scene().CreateGameObject(name, &o->transform());
            c->transform().SetLocalPosition({at, 0.85f, 0});
            return c;
        };
        Cage* cage = o->AddComponent<Cage>();
        cage->cageAnimation = addSkeleton("CageSkeleton", "cage", "idle", 0);
        cage->fireSkeleton = addSkeleton("Boy", "boy", "boy_idle", -0.45f);
        cage->waterSkeleton = addSkeleton("Girl", "girl", "girl_idle", 0.45f);
        cage->fireKey = lock("FireKeyInLock", -0.45f);
        cage->waterKey = lock("IceKeyInLock", 0.45f);
        cage->skinID = skin;
        o->SetActive(true);
        return cage;
    }

    // Gives an empty name when track 0 plays nothing, so a comparison fails in the test instead of
    // reading through a null track.
    static std::string Playing(const ef::Ref<ef::Skeleton2D>& s) {
        const ef::SkeletonTrack* t = s->GetCurrent(0);
        return t ? t->animation : std::string();
    }

    GamePlayCanvasController* hud = nullptr;
};

TEST_F(CageTest, EnablingDressesTheCagedPairAndClearsTheFlags) {
    // Both flags are raised by hand first; finding them down afterwards would otherwise prove
    // nothing.
    FireCharacterDoor::openFire = true;
    IceCharacterDoor::openIce = true;
    Cage* cage = MakeCage(0, kRescueSkin);
    Steps(1);
    EXPECT_FALSE(FireCharacterDoor::openFire);
    EXPECT_FALSE(IceCharacterDoor::openIce);
    EXPECT_EQ(cage->fireSkeleton->player().skin().name(), "Char/B6");
    EXPECT_EQ(cage->waterSkeleton->player().skin().name(), "Char/G6");
    EXPECT_TRUE(logs.Contains("id:6ske:boy"));
    EXPECT_FALSE(cage->fireKey->activeSelf()) << "the locks are empty until a key arrives";
    EXPECT_FALSE(cage->waterKey->activeSelf());
}

TEST_F(CageTest, BothKeysInTheLocksFreeTheCagedSkinAndOpenTheCage) {
    Cage* cage = MakeCage(0, kRescueSkin);
    // Only fire starts in the trigger; ice waits at 8 so that the two keys are sent one after the
    // other.
    CharactersWithKeys(-0.5f, 8);
    GameManager* gm = Flow();
    Steps(4);
    ASSERT_FALSE(gm->refused());
    ASSERT_EQ(Flights(), 1) << "a key is sent to its lock once";

    EXPECT_TRUE(FireKeyFlying());
    EXPECT_TRUE(FireCharacterDoor::openFire);
    EXPECT_TRUE(fire->isDoor);
    EXPECT_FALSE(cage->fireKey->activeSelf()) << "the lock shows the key when it lands";
    Land();
    EXPECT_TRUE(cage->fireKey->activeSelf());
    EXPECT_FALSE(gm->win);

    MoveTo(ice, 0.5f);
    Steps(4);
    ASSERT_EQ(Flights(), 2);
    EXPECT_TRUE(IceKeyFlying()) << "the ice key flies to the ice lock";
    EXPECT_TRUE(gm->win) << "with both keys sent the ice character's next stay wins";
    EXPECT_EQ(GameConfig::NewSkinID(), kRescueSkin);
    EXPECT_TRUE(cage->haveOpen);
    EXPECT_EQ(Playing(cage->cageAnimation), "open");
    EXPECT_FALSE(cage->cageAnimation->GetCurrent(0)->loop);
    // The pair's cheer is bracketed in time: still idle 0.4 s after the opening, cheering at 0.6
    // s, idle again by 2.3 s.
    Seconds(0.4f);
    EXPECT_EQ(Playing(cage->fireSkeleton), "boy_idle");
    Seconds(0.2f);
    EXPECT_TRUE(cage->waterKey->activeSelf()) << "the ice key has landed";
    // rfind from position 0 can match only at the very start, so this is a prefix test that leaves
    // the ending of the animation name open.
    EXPECT_EQ(Playing(cage->fireSkeleton).rfind("boy_win_", 0), 0u) << Playing(cage->fireSkeleton);
    EXPECT_EQ(Playing(cage->waterSkeleton).rfind("girl_win_", 0), 0u)
        << Playing(cage->waterSkeleton);
    Seconds(1.7f);
    EXPECT_EQ(Playing(cage->fireSkeleton), "boy_idle");
    EXPECT_TRUE(cage->fireSkeleton->GetCurrent(0)->loop);
    EXPECT_EQ(Playing(cage->waterSkeleton), "girl_idle");
}

TEST_F(CageTest, SecondKeyLandingWinsAfterItsCharacterLeft) {
    MakeCage(0, kRescueSkin);
    CharactersWithKeys(-0.5f, 8);
    GameManager* gm = Flow();
    Steps(3);
    Land();
    MoveTo(ice, 0.5f);
    // Steps singly and stops once the second flight starts, because another stay with both flags
    // up would win before the characters are moved away.
    for (int i = 0; i < 4 && Flights() < 2; ++i) Steps(1);
    ASSERT_EQ(Flights(), 2);
    MoveTo(ice, 8);
    MoveTo(fire, -8);
    Steps(3);
    ASSERT_FALSE(gm->win);
    EXPECT_TRUE(FireCharacterDoor::openFire) << "leaving the cage keeps the flags up";
    EXPECT_TRUE(IceCharacterDoor::openIce);
    EXPECT_FALSE(fire->isDoor);
    EXPECT_FALSE(ice->isDoor);
    Land();
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(GameConfig::NewSkinID(), kRescueSkin);
}

TEST_F(CageTest, WithoutAnInterfaceTheFireKeyArrivingLastStillWins) {
    ef::GameObject::Destroy(&hud->gameObject());  // without it the keys land at once
    Steps(1);
    Cage* cage = MakeCage(0, kRescueSkin);
    // The order is reversed here: ice sends its key first and leaves, then fire arrives last.
    CharactersWithKeys(-8, 0.5f);
    GameManager* gm = Flow();
    Steps(4);
    ASSERT_TRUE(IceCharacterDoor::openIce);
    MoveTo(ice, 8);
    Steps(3);
    MoveTo(fire, -0.5f);
    Steps(4);
    EXPECT_TRUE(cage->fireKey->activeSelf());
    EXPECT_TRUE(cage->waterKey->activeSelf());
    EXPECT_TRUE(gm->win) << "the landing's win check counts the character that sent the key";
    EXPECT_TRUE(cage->haveOpen);
    EXPECT_EQ(Played("BreakCage"), 2);
}

TEST_F(CageTest, AnOwnedSkinWinsTheLevelWithoutOpeningTheCage) {
    // Unlocked before the cage is made; both keys still win the level, but no new skin is recorded
    // and the cage stays shut.
    GameConfig::UnlockSkin(kRescueSkin);
    Cage* cage = MakeCage(0, kRescueSkin);
    CharactersWithKeys(-0.5f, 0.5f);
    GameManager* gm = Flow();
    Steps(4);
    Land();
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_FALSE(cage->haveOpen);
    EXPECT_NE(Playing(cage->cageAnimation), "open");
}

TEST_F(CageTest, CharactersWithoutTheirKeysSendNothing) {
    MakeCage(0, kRescueSkin);
    // Made without keys, though both stand inside the trigger for all five steps.
    fire = Character<FireController>({-0.5f, 0});
    ice = Character<IceController>({0.5f, 0});
    Steps(5);
    EXPECT_EQ(Flights(), 0);
    EXPECT_FALSE(FireCharacterDoor::openFire);
    EXPECT_FALSE(IceCharacterDoor::openIce);
}

}  // namespace
}  // namespace ef::game::test
