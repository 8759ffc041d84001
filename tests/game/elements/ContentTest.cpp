// The shipped content of the goals: the element prefabs as the level builder places them by
// class name, the door clips and art of the four themes, and the cage skeleton.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/LevelBuilder.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "game/elements/DoorController.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

// Checks shipped data against the code that reads it: most tests place a prefab from the content
// folder, step the game where animation matters, and inspect the components that came with it.
// Door tests follow the leaf's height through the clips and the sprites that DoorController hands
// to its renderers and mask, with the theme either passed in or read from a GameManager in the
// scene. One test instead loads a whole map through the level builder, and another builds a bare
// door in code to reach uneven theme lists that the prefabs do not have.
class ContentTest : public ElementFixture {
  protected:
    // Registered before anything is placed, since the cage carries Skeleton2D parts that the
    // loader has to create.
    ContentTest() { ef::RegisterSkeletonComponents(); }

    // A prefab that fails to load is reported with its error and gives null; the failure is not
    // fatal here, so callers assert the pointer before using it.
    ef::GameObject* Place(const std::string& prefab, ef::Vec2 at = {}) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(), options);
        EXPECT_TRUE(made) << made.error();
        if (!made) return nullptr;
        (*made)->transform().SetPosition({at.x, at.y, 0});
        return *made;
    }
    // Local height, so the result does not depend on where the door stands. The door needs a child
    // named "Leaf", as the lookup is dereferenced unchecked.
    static float LeafY(const CharacterDoor* door) {
        return door->gameObject().transform().Find("Leaf")->localPosition().y;
    }
};

TEST_F(ContentTest, DoorPrefabsAnimateTheirLeafThroughTheirStates) {
    struct Case {
        const char* prefab;
        const char* open;
        const char* close;
    };
    // The two doors name their states differently, so both names are listed for each prefab
    // instead of being built from a pattern.
    for (const Case& c : {Case{"FireCharacterDoor", "doorFire", "doorFireClose"},
                          Case{"IceCharacterDoor", "DoorIceOpen", "DoorIceClose"}}) {
        SCOPED_TRACE(c.prefab);
        ef::GameObject* o = Place(c.prefab);
        ASSERT_TRUE(o);
        auto* door = o->GetComponent<CharacterDoor>();
        ASSERT_TRUE(door && door->anim);
        EXPECT_TRUE(door->anim->HasState(c.open));
        EXPECT_TRUE(door->anim->HasState(c.close));
        EXPECT_EQ(StateOf(door), "Closed");
        // The door stands at the origin and its anchor at 0.5, yet the answer is 0: the victory
        // position lies half a unit below the anchor, at the door's foot.
        EXPECT_TRUE(door->GetVictoryPos().x == 0 && door->GetVictoryPos().y == 0)
            << "the anchor stands 0.5 up";
        Steps(2);
        // The leaf rests at 0.65 and the open clip lifts it by 1.3 to 1.95. The waits of 0.7 s and
        // 0.5 s outlast the clips, so the heights read are the ones held at their ends.
        EXPECT_NEAR(LeafY(door), 0.65f, 1e-3f);
        door->anim->Play(c.open);
        Seconds(0.7f);
        EXPECT_NEAR(LeafY(door), 1.95f, 1e-3f);
        door->anim->Play(c.close);
        Seconds(0.5f);
        EXPECT_NEAR(LeafY(door), 0.65f, 1e-3f);
        // The door is removed and a step run so that the next prefab does not share the scene with
        // it.
        ef::GameObject::Destroy(o);
        Steps(1);
    }
}

TEST_F(ContentTest, EveryThemeDressesEachDoorInItsOwnLoadableArt) {
    for (const char* prefab : {"FireCharacterDoor", "IceCharacterDoor", "SharedDoor"}) {
        SCOPED_TRACE(prefab);
        ef::GameObject* o = Place(prefab);
        ASSERT_TRUE(o);
        auto* dc = o->GetComponent<DoorController>();
        ASSERT_TRUE(dc);
        ASSERT_EQ(dc->listPartDoorSprite.size(), 4u);
        ASSERT_EQ(dc->partDoorSpriteRender.size(), 4u);
        ASSERT_TRUE(dc->partDoorSpriteMask);
        std::set<std::string> frames;
        for (size_t t = 0; t < 4; ++t) {
            const PartDoorSprite& entry = dc->listPartDoorSprite[t];
            // Entries are listed in enum order, so the index and the theme's value must agree.
            EXPECT_EQ(entry.levelTheme, static_cast<LevelTheme>(t));
            ASSERT_EQ(entry.partDoorSprite.size(), 4u);
            for (const std::string& s : entry.partDoorSprite) {
                auto loaded = ef::SpriteLibrary::TryLoad(s);
                EXPECT_TRUE(loaded) << s << ": " << loaded.error();
            }
            // Only the first sprite, the frame, goes into the set. Duplicates collapse there, so a
            // size of 4 means no two themes share a frame.
            frames.insert(entry.partDoorSprite[0]);
        }
        EXPECT_EQ(frames.size(), 4u) << "each theme has a frame of its own";
        ef::GameObject::Destroy(o);
        Steps(1);
    }
}

TEST_F(ContentTest, DoorWearsTheSpritesOfTheLevelsTheme) {
    ef::GameObject* flowObject = scene().CreateGameObject("GameManager");
    flowObject->SetActive(false);  // the theme is all the door reads of it
    GameManager* gm = flowObject->AddComponent<GameManager>();
    ef::GameObject* o = Place("FireCharacterDoor");
    ASSERT_TRUE(o);
    auto* dc = o->GetComponent<DoorController>();
    for (LevelTheme theme :
         {LevelTheme::Theme1, LevelTheme::Theme2, LevelTheme::Theme3, LevelTheme::Theme4}) {
        // The enum counts from 0 and the art folders from 1: Theme1 gives 0 + 1, hence "theme1/".
        const int n = static_cast<int>(theme) + 1;
        SCOPED_TRACE(n);
        gm->levelTheme = theme;
        // Called without a theme, it takes the one set on the GameManager just above.
        ASSERT_TRUE(dc->SetSpriteForPartDoor());
        const std::string dir = "art/elements/doors/theme" + std::to_string(n) + "/";
        EXPECT_EQ(dc->partDoorSpriteRender[0]->spriteName, dir + "frame_fire");
        EXPECT_EQ(dc->partDoorSpriteRender[1]->spriteName, dir + "opening");
        EXPECT_EQ(dc->partDoorSpriteRender[2]->spriteName, dir + "leaf_fire");
        EXPECT_EQ(dc->partDoorSpriteMask->spriteName, dir + "opening")
            << "the mask takes the second sprite";
    }
}

TEST_F(ContentTest, LaterThemeEntryWinsAndShortEntriesLeaveTheRestAlone) {
    ef::GameObject* o = scene().CreateGameObject("Door");
    auto* a = scene().CreateGameObject("A", &o->transform())->AddComponent<ef::SpriteRenderer>();
    auto* b = scene().CreateGameObject("B", &o->transform())->AddComponent<ef::SpriteRenderer>();
    a->spriteName = "keep-a";
    b->spriteName = "keep-b";
    auto* dc = o->AddComponent<DoorController>();
    dc->partDoorSpriteRender = {a, b};
    // Two entries claim Theme2, and the later one has a single sprite for two parts.
    dc->listPartDoorSprite = {
        {LevelTheme::Theme2,
         {"art/elements/doors/theme2/frame_ice", "art/elements/doors/theme2/opening"}},
        {LevelTheme::Theme2, {"art/elements/doors/theme3/frame_ice"}}};
    // No entry is for Theme1, so the call returns false and changes nothing.
    EXPECT_FALSE(dc->SetSpriteForPartDoor(LevelTheme::Theme1));
    EXPECT_EQ(a->spriteName, "keep-a");
    EXPECT_TRUE(dc->SetSpriteForPartDoor(LevelTheme::Theme2));
    EXPECT_EQ(a->spriteName, "art/elements/doors/theme3/frame_ice");
    // Had the earlier entry been applied first, b would now show its "opening" sprite; keeping
    // "keep-b" proves that only the last matching entry is used.
    EXPECT_EQ(b->spriteName, "keep-b");
    EXPECT_TRUE(logs.Contains("lists 1 sprites for 2 parts"));
}

TEST_F(ContentTest, WithoutALevelFlowTheDoorKeepsItsSprites) {
    ef::GameObject* o = Place("IceCharacterDoor");
    ASSERT_TRUE(o);
    const std::string before =
        o->GetComponent<DoorController>()->partDoorSpriteRender[0]->spriteName;
    // With no GameManager in the scene there is no theme to read: the call returns false, logs the
    // reason and leaves the sprites as they were.
    EXPECT_FALSE(o->GetComponent<DoorController>()->SetSpriteForPartDoor());
    EXPECT_EQ(o->GetComponent<DoorController>()->partDoorSpriteRender[0]->spriteName, before);
    EXPECT_TRUE(logs.Contains("no GameManager to give its theme"));
}

TEST_F(ContentTest, LevelBuilderPlacesTheGoalsByClassName) {
    ef::LevelBuildOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    options.prefabFolders = {"elements", "", "engine"};
    rt->scenes().Register(40, "Goals",
                          ef::LevelSceneBuilder(EF_ELEMENT_FIXTURES "/goals.tmj", options));
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(40).ok())
        << (logs.Entries().empty() ? "" : logs.Entries().back().text);
    // Fetched after the load, so that the searches below look in the level just built. Passing
    // true to them includes inactive objects.
    ef::Scene& level = scene();
    auto* fireDoor = level.FindObjectOfType<FireCharacterDoor>(true);
    auto* iceDoor = level.FindObjectOfType<IceCharacterDoor>(true);
    auto* cage = level.FindObjectOfType<Cage>(true);
    ASSERT_TRUE(fireDoor && iceDoor && cage);
    EXPECT_TRUE(level.FindObjectOfType<SharedDoor>(true));
    EXPECT_TRUE(fireDoor->isTutDoor);
    EXPECT_EQ(cage->skinID, 6);
    EXPECT_FLOAT_EQ(fireDoor->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(fireDoor->transform().position().y, 1.0f);
    // The door stands at y 1, which puts its anchor at 1.5; less the half unit that is 1 again,
    // the floor the door stands on.
    EXPECT_FLOAT_EQ(fireDoor->GetVictoryPos().y, 1.0f);
    ef::GameObject* fireKey = level.FindWithTag("KeyFire", true);
    ASSERT_TRUE(fireKey);
    EXPECT_TRUE(fireKey->GetComponent<FireCharacterKey>());
    EXPECT_TRUE(level.FindWithTag("KeyIce", true)->GetComponent<IceCharacterKey>());
    EXPECT_TRUE(cage->cageAnimation->data()) << "the cage skeleton loads";
    EXPECT_TRUE(cage->cageAnimation->AnimationDuration("open") > 0);
    // The skin names follow from the map's skinID of 6, so the cage was dressed while the level
    // loaded.
    EXPECT_EQ(cage->fireSkeleton->player().skin().name(), "Char/B6");
    EXPECT_EQ(cage->waterSkeleton->player().skin().name(), "Char/G6");
    EXPECT_FALSE(cage->fireKey->activeSelf());
    const LevelGoal goal = LevelElements::Get().GoalOf(true);
    EXPECT_TRUE(goal.present && goal.needsKey);
}

TEST_F(ContentTest, KeysDrawOverThePoolsSnowAndIceTheyLieIn) {
    // A key placed in a pool or frozen into snow must still show: it draws in front of every
    // sprite of those prefabs, the ice and water they grow or leave included.
    auto drawKey = [](const ef::Renderer* r) {
        // Pairs compare by their first member and use the second only on a tie: the sorting layer
        // decides, and the order counts within one layer.
        return std::pair{ef::SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder};
    };
    for (const char* key : {"FireCharacterKey", "IceCharacterKey"}) {
        ef::GameObject* placed = Place(key);
        ASSERT_TRUE(placed);
        const auto* keySprite = placed->GetComponent<ef::SpriteRenderer>();
        ASSERT_TRUE(keySprite);
        for (const char* under : {"Fire", "Water", "Poison", "MeltableSnow", "FreezableWater"}) {
            ef::GameObject* cover = Place(under);
            ASSERT_TRUE(cover);
            // Inactive children are searched too, because a cover may show some of its sprites
            // only later in play.
            for (const auto* r : cover->GetComponentsInChildren<ef::Renderer>(true))
                EXPECT_GT(drawKey(keySprite), drawKey(r)) << key << " under " << under;
        }
    }
}

}  // namespace
}  // namespace ef::game::test
