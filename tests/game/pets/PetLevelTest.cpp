// The pet egg and the following pets as a player meets them: the shipped level 9 with the
// shipped characters.
#include "engine/anim/AnimationSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/elements/PetEgg.hpp"
#include "game/level/FireController.hpp"
#include "game/level/FollowingPet.hpp"
#include "game/level/IceController.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/LevelSolution.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

constexpr int kEggLevel = 9;

class PetLevelTest : public HomeFixture {
  protected:
    PetLevelTest() : HomeFixture(/*realLevels=*/true) {
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
    }
    ~PetLevelTest() override {
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
        LevelSceneLoader::SetSolutionRun(nullptr);
    }
    // Level 9 played by `steps` (solution steps as JSON).
    std::shared_ptr<SolutionRun> Play(const std::string& steps) {
        auto solution = LevelSolution::Parse("{\"steps\": " + steps + "}", "test");
        EXPECT_TRUE(solution) << solution.error();
        auto run = std::make_shared<SolutionRun>();
        run->solution = solution.take();
        run->level = kEggLevel;
        LevelSceneLoader::SetSolutionRun(run);
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(LevelSceneIndex(kEggLevel)).ok());
        return run;
    }
    static FollowingPet* PetOf(PlayerController* c) {
        return c ? dynamic_cast<FollowingPet*>(c->pet.Get()) : nullptr;
    }
    ef::GameObject* Egg() { return Find("PetEgg"); }
    ef::AnimationSystem animation;
};

TEST_F(PetLevelTest, APlayerWithoutAPetMeetsTheEggAndBothCharactersGetTheirPet) {
    ef::WallClock::SetNow(1'800'000'000);
    Play(R"([{"hold": "right", "for": 0.4}, {"wait": 30}])");
    Frames(2);
    ASSERT_NE(Egg(), nullptr);
    EXPECT_TRUE(Egg()->activeInHierarchy());
    FireController* fire = FireController::Instance();
    IceController* ice = IceController::Instance();
    EXPECT_FALSE(PetOf(fire)->gameObject().activeInHierarchy()) << "no pet yet";
    const float eggX = Egg()->transform().position().x;
    // Walked up: the character runs to 1.2 left of the egg, the controls hidden meanwhile.
    Seconds(0.6f);
    EXPECT_EQ(GameConfig::SelectedPet(), 0);
    EXPECT_TRUE(GameConfig::IsUnlockedPet(0));
    EXPECT_NEAR(fire->transform().position().x, eggX - PetEgg::kStandOffset, 0.05f);
    EXPECT_FALSE(fire->canMove);
    EXPECT_FALSE(ice->canMove);
    // Stored as wall-clock time, for the pet page in a later run.
    EXPECT_EQ(StoredTime::Read(PetEgg::kOpenPetUIKey, ef::WallClock::UtcNow(),
                               StoredTime::LegacyZone::Utc),
              std::optional<EpochSeconds>(1'800'000'000));
    // The crack lets the pets out, then the level's pet page pauses the game.
    Seconds(3);
    EXPECT_EQ(currentPage(), "PetInfoPage");
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_FALSE(Egg()->activeInHierarchy());
    EXPECT_TRUE(PetOf(fire)->gameObject().activeInHierarchy());
    EXPECT_TRUE(PetOf(ice)->gameObject().activeInHierarchy());
    EXPECT_TRUE(fire->canMove);
    Tap("PetInfoPage/CatchButton");
    EXPECT_EQ(currentPage(), "GamePage");
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    // The pets trail their characters, wandering within reach of the anchor.
    Seconds(4);
    for (PlayerController* c :
         {static_cast<PlayerController*>(fire), static_cast<PlayerController*>(ice)}) {
        FollowingPet* pet = PetOf(c);
        EXPECT_EQ(pet->transform().parent(), nullptr) << "left its character";
        EXPECT_LT(
            ef::Vec3::Distance(pet->transform().position(), c->posPets->transform().position()),
            pet->distance + 1.6f);
        EXPECT_FALSE(pet->petMagnet->activeSelf()) << "the coin pet pulls no coins";
    }
}

// A wall between the character and the spot it runs to (here the map's left edge, 2.5 behind
// the fire character): the run ends after its time where the character stands, and whatever
// waited for it goes on, so the controls cannot stay hidden.
TEST_F(PetLevelTest, AScriptedRunIntoAWallEndsAfterItsTime) {
    Play(R"([{"wait": 30}])");
    Frames(2);
    FireController* fire = FireController::Instance();
    int arrived = 0;
    fire->RunToPos(
        -3, [&] { ++arrived; }, PetEgg::kRunSeconds);
    Seconds(PetEgg::kRunSeconds - 0.2f);
    EXPECT_TRUE(fire->moveToPos);
    EXPECT_EQ(arrived, 0);
    Seconds(0.3f);
    EXPECT_FALSE(fire->moveToPos);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(fire->canMove);
    EXPECT_GT(fire->transform().position().x, 0) << "stopped by the wall";
}

TEST_F(PetLevelTest, TheSelectedPetFollowsInLevelsAndOnlyTheMagnetPetCarriesTheZone) {
    const struct {
        int pet;
        bool shown;
        bool magnet;
    } cases[] = {{1, true, true}, {2, true, false}, {7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        GameConfig::SetSelectedPet(c.pet);
        logs.Clear();
        Play(R"([{"wait": 30}])");
        Frames(2);
        EXPECT_FALSE(Egg()->activeInHierarchy()) << "a player with a pet never sees the egg";
        for (PlayerController* ch : {static_cast<PlayerController*>(FireController::Instance()),
                                     static_cast<PlayerController*>(IceController::Instance())}) {
            FollowingPet* pet = PetOf(ch);
            EXPECT_EQ(pet->gameObject().activeInHierarchy(), c.shown);
            EXPECT_EQ(pet->petMagnet->activeInHierarchy(), c.magnet);
            if (c.magnet) {
                EXPECT_EQ(pet->petMagnet->tag, "Magnet");
            }
        }
        EXPECT_EQ(logs.Contains(ef::log::Level::Warning, "pet 7 has no skeleton here"), !c.shown);
    }
}

// A coin 1.8 beside the magnet pet, out of the character's reach: the pet's zone draws it in.
TEST_F(PetLevelTest, TheMagnetPetsZoneDrawsCoinsIn) {
    for (int pet : {0, GameConfig::idPetMagnet}) {
        SCOPED_TRACE(pet);
        GameConfig::SetSelectedPet(pet);
        Play(R"([{"wait": 30}])");
        Seconds(1);
        FollowingPet* follower = PetOf(FireController::Instance());
        follower->SetPetMove(false);
        follower->SetPetMoveRandom(false);
        follower->timeDelayFollowToPlayer = 100;  // it stays where it is
        follower->transform().SetPosition({4, 13, 0});
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto coin = ef::InstantiatePrefab("elements/Coin", *rt->scenes().activeScene(), options);
        ASSERT_TRUE(coin) << coin.error();
        (*coin)->transform().SetPosition({5.8f, 13, 0});
        const int before = GameManager::Existing()->coinCollectOfLevel;
        Seconds(2);
        EXPECT_EQ(GameManager::Existing()->coinCollectOfLevel > before,
                  pet == GameConfig::idPetMagnet);
    }
}

}  // namespace
}  // namespace ef::game::test
