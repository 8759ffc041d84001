// The shipped pick-up, pool, box and checkpoint prefabs: each loads with what the level needs,
// the Tiled level builder places them by class name, and the pools and checkpoints speak the
// characters' language (their tags, tested by the real controllers).
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/content/DynamicBox.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/CoinItem.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/LiquidPool.hpp"
#include "game/elements/MagnetItem.hpp"
#include "game/elements/SkinInGame.hpp"
#include "game/level/LevelManager.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

using PickupContentTest = PickupFixture;

// Answers false for a null object as well as for a missing component, so a check can write
// `Has<T>(o) && o->GetComponent<T>()->...` and never dereference null.
template <typename T>
bool Has(ef::GameObject* o) {
    return o && o->GetComponent<T>() != nullptr;
}

TEST_F(PickupContentTest, EveryPrefabLoadsWithItsPartsWired) {
    struct Case {
        const char* prefab;
        // Called only after the placed object has been asserted non-null, so a check may read
        // `o->tag` directly. Components still have to be tested before they are used.
        std::function<bool(ef::GameObject*)> check;
    };
    // Tags are compared exactly and often differ from the prefab's name: Water carries "watter"
    // and Poison carries "black". Renaming a tag in a prefab has to be matched here and wherever
    // characters test for it.
    const Case cases[] = {
        {"Coin",
         [](ef::GameObject* o) {
             return Has<CoinItem>(o) && o->GetComponent<CoinItem>()->animator;
         }},
        {"Heart",
         [](ef::GameObject* o) {
             return Has<HeartInGame>(o) && !o->GetComponent<HeartInGame>()->isAds &&
                    o->GetComponent<HeartInGame>()->playerSkeleton;
         }},
        {"HeartAds",
         [](ef::GameObject* o) {
             return Has<HeartInGame>(o) && o->GetComponent<HeartInGame>()->isAds;
         }},
        {"Magnet",
         [](ef::GameObject* o) {
             return Has<MagnetItem>(o) && !o->GetComponent<MagnetItem>()->isAds &&
                    o->GetComponent<MagnetItem>()->playerSkeleton;
         }},
        {"MagnetAds",
         [](ef::GameObject* o) {
             return Has<MagnetItem>(o) && o->GetComponent<MagnetItem>()->isAds;
         }},
        {"SkinTry",
         [](ef::GameObject* o) {
             auto* s = o->GetComponent<SkinInGame>();
             // The three pointers are tested before `data()` is asked for, because a wired
             // skeleton component can still have no skeleton data behind it.
             return s && s->itemSkeleton && s->boySkeleton && s->girlSkeleton &&
                    s->boySkeleton->data() && s->girlSkeleton->data() && s->itemSkeleton->data();
         }},
        {"Letter", [](ef::GameObject* o) { return Has<LetterInGameController>(o); }},
        {"Hint",
         [](ef::GameObject* o) {
             return Has<HintOfItem>(o) && o->GetComponent<HintOfItem>()->hint;
         }},
        {"Water", [](ef::GameObject* o) { return o->tag == "watter" && Has<LiquidPool>(o); }},
        {"Fire", [](ef::GameObject* o) { return o->tag == "Fire" && Has<LiquidPool>(o); }},
        {"Poison", [](ef::GameObject* o) { return o->tag == "black" && Has<LiquidPool>(o); }},
        {"Box",
         [](ef::GameObject* o) {
             return o->tag == "box" && o->layer == ef::DynamicBox::kBoxLayer &&
                    Has<ef::Rigidbody2D>(o);
         }},
        {"Checkpoint", [](ef::GameObject* o) { return o->tag == "CheckPointGeneralUse"; }},
        {"CheckpointFire", [](ef::GameObject* o) { return o->tag == "CheckPointFire"; }},
        {"CheckpointWater", [](ef::GameObject* o) { return o->tag == "CheckPointWater"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        ef::GameObject* o = Place(c.prefab, {0, 10});
        // A failed assertion leaves the whole test, so the prefabs after a missing one are not
        // tried. The expectations below let the loop go on, and the trace names the prefab
        // concerned.
        ASSERT_TRUE(o);
        EXPECT_TRUE(c.check(o));
        // The box has to be solid to stand on the ground and be pushed. The other prefabs react to
        // being overlapped, so their collider must be a trigger.
        if (c.check && std::string(c.prefab) != "Box") {
            auto* trigger = o->GetComponent<ef::Collider2D>();
            ASSERT_TRUE(trigger);
            EXPECT_TRUE(trigger->isTrigger());
        }
    }
    // Stepping with every prefab in the scene lets them start and update together. Errors logged
    // meanwhile fail the test in the fixture's destructor, which reads the whole log.
    Steps(2);
}

TEST_F(PickupContentTest, LevelBuilderPlacesThemByClassWithTheirMapShapes) {
    ef::LevelBuildOptions options;
    // The pick-ups' prefabs lie in "elements", the same folder that `Place` puts before a name, so
    // the builder needs it in this list to turn a class name into a prefab.
    options.prefabFolders = {"", "elements", "engine"};
    rt->scenes().Register(
        1, "Pickups",
        ef::LevelSceneBuilder(std::filesystem::path(EF_PICKUP_FIXTURES) / "pickups.tmj", options));
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    // `scene()` now answers the loaded level, so the manager lands beside the skin item. It is
    // added before the first step, in time for whatever the items do when they start.
    scene().CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();  // as levels have
    Steps(1);
    ef::Scene& level = scene();
    ASSERT_EQ(level.name(), "Pickups");
    auto* skin = level.FindObjectOfType<SkinInGame>(true);
    ASSERT_TRUE(skin);
    // The index and the free flag belong to the map's object. The prefab placed by itself behaves
    // as a rewarded skin, so a true flag shows that the map's value reached the component.
    EXPECT_EQ(skin->skinIndex, 7);
    EXPECT_TRUE(skin->isFreeTrySkin);
    EXPECT_TRUE(level.FindObjectOfType<CoinItem>());
    EXPECT_TRUE(level.FindObjectOfType<HeartInGame>());
    EXPECT_TRUE(level.FindObjectOfType<MagnetItem>());
    EXPECT_TRUE(level.FindObjectOfType<LetterInGameController>(true));
    EXPECT_TRUE(level.FindObjectOfType<HintOfItem>());
    EXPECT_TRUE(level.FindObjectOfType<ef::DynamicBox>());

    std::vector<LiquidPool*> pools;
    level.FindObjectsOfType<LiquidPool>(pools);
    ASSERT_EQ(pools.size(), 3u);
    for (LiquidPool* pool : pools) {
        SCOPED_TRACE(pool->gameObject().name);
        auto* trigger = pool->gameObject().GetComponent<ef::BoxCollider2D>();
        // The map's shape has to reach both the pool and its collider. If only one took it, the
        // liquid drawn and the area that kills would differ.
        EXPECT_EQ(trigger->size(), pool->size);
        EXPECT_EQ(pool->gameObject().layer, LiquidPool::kHazardLayer);
        if (pool->gameObject().name == "Water") {
            EXPECT_NEAR(pool->size.x, 3, 1e-4f);
            EXPECT_NEAR(pool->size.y, 0.75f, 1e-4f);
            EXPECT_NEAR(pool->transform().position().x, 9.5f, 1e-4f);
            // About two units of art per copy: the 3 units take two copies of 1.5.
            EXPECT_EQ(pool->segments().size(), 2u);
        }
    }
}

// One liquid and the deaths expected of it. Both flags are compared, so a liquid that kills a
// character it should spare fails just like one that spares its victim.
struct PoolCase {
    const char* prefab;
    bool killsFire;
    bool killsIce;
};

class PoolTest : public PickupFixture, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTest, EachLiquidKillsTheCharactersItShould) {
    const PoolCase& c = GetParam();
    Block("Ground", 0, 0, {20, 1});
    // Real controllers stand here instead of the fixture's bare bodies, since `isDead` is theirs
    // and is set by their own reading of the pool's tag.
    FireController* fire = Character<FireController>({-3, 0});
    IceController* ice = Character<IceController>({3, 0});
    // The characters settle on the ground before a pool exists, so a death seen afterwards comes
    // from the pool and not from the start of the level.
    Steps(5);
    // The pool rises under both characters' feet.
    Place(c.prefab, {-3, 0.2f});
    // Each character gets its own copy of the pool, six units from the other, so neither result
    // depends on what the other character does.
    Place(c.prefab, {3, 0.2f});
    Steps(3);
    EXPECT_EQ(fire->isDead, c.killsFire);
    EXPECT_EQ(ice->isDead, c.killsIce);
}

INSTANTIATE_TEST_SUITE_P(Pools, PoolTest,
                         ::testing::Values(PoolCase{"Water", true, false},
                                           PoolCase{"Fire", false, true},
                                           PoolCase{"Poison", true, true}));

TEST_F(PickupContentTest, CheckpointsAreReachedByTheirCharactersOnly) {
    auto* checkpoints = scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    Block("Ground", 0, 0, {30, 1});
    // Both start six units short of the first checkpoint, so nothing is reached until the loop
    // moves them.
    FireController* fire = Character<FireController>({-12, 0});
    IceController* ice = Character<IceController>({-12, 0});
    Place("Checkpoint", {-6, 0});
    Place("CheckpointFire", {0, 0});
    Place("CheckpointWater", {6, 0});
    Steps(3);
    // Both characters walk over the three in turn; each keeps its own kind and the general one.
    struct Stop {
        float x;
        const char* fireHas;
        const char* iceHas;
    };
    // Going through all three in order shows what is ignored as well as what is taken. At x = 0
    // fire changes to "CheckpointFire" while ice keeps "Checkpoint" from x = -6; at x = 6 ice
    // changes and fire keeps its own.
    for (const Stop stop :
         {Stop{-6, "Checkpoint", "Checkpoint"}, Stop{0, "CheckpointFire", "Checkpoint"},
          Stop{6, "CheckpointFire", "CheckpointWater"}}) {
        fire->transform().SetPosition({stop.x, 0, 0});
        ice->transform().SetPosition({stop.x, 0, 0});
        Steps(2);
        // Both pointers are asserted before their names are read, since a checkpoint that was not
        // noticed would leave one null.
        ASSERT_TRUE(checkpoints->checkPointFire && checkpoints->checkPointWater) << stop.x;
        EXPECT_EQ(checkpoints->checkPointFire->name, stop.fireHas) << stop.x;
        EXPECT_EQ(checkpoints->checkPointWater->name, stop.iceHas) << stop.x;
    }
}

TEST_F(PickupContentTest, PoolSurfaceFlowsOnScaledTimeAndBoxIsPushable) {
    ef::GameObject* water = Place("Water", {0, 0});
    auto* pool = water->GetComponent<LiquidPool>();
    ASSERT_EQ(pool->segments().size(), 1u);
    ASSERT_TRUE(pool->surface());
    // A copy, not a reference: the pool rewrites the line's points as it runs, and a reference
    // would compare them with themselves.
    const std::vector<ef::Vec3> before = pool->surface()->positions;
    Seconds(1);
    const float flowed = pool->flowOffset();
    EXPECT_NEAR(flowed, pool->flowSpeed * 1.0f, 0.01f);
    // Exact equality holds because the texture offset is the very value `flowOffset` reports,
    // whereas the flow over a second is only near its speed and gets a tolerance.
    EXPECT_EQ(pool->segments()[0]->material().GetTextureOffset(ef::Material::kMainTex).x, flowed);
    EXPECT_NE(pool->surface()->positions, before) << "the surface rolls";
    for (const ef::Vec3& p : pool->surface()->positions)
        EXPECT_NEAR(p.y, pool->size.y * 0.5f, pool->waveHeight + pool->surfaceWidth);

    // Frames still run at scale zero, so the offset must stay exactly equal. The scale is global
    // and has to return to 1 before the box below can fall.
    ef::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(pool->flowOffset(), flowed) << "a paused level stands still";
    ef::Time::SetTimeScale(1);

    // The box falls onto the ground and slides when pushed.
    Block("Ground", 0, -1, {20, 1});
    ef::GameObject* box = Place("Box", {5, 1});
    Seconds(1);
    EXPECT_NEAR(box->transform().position().y, -0.5f, 0.05f);
    box->GetComponent<ef::Rigidbody2D>()->SetVelocity({2, 0});
    Seconds(0.2f);
    // At 2 units a second for 0.2 s the box would slide 0.4 without friction, to x = 5.4. Asking
    // for more than 5.1 leaves room for the ground to slow it.
    EXPECT_GT(box->transform().position().x, 5.1f);
}

}  // namespace
}  // namespace ef::game::test
