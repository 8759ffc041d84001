// The moving hazards through their shipped prefabs: the waypoint saw, the spike wave, the
// updraft, the rotating blade, the patrols, the falling enemy and the pinwheel locks; each
// moving one gives the same result at 30 and at 60 frames per second.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/elements/EnemyPatrol.hpp"
#include "game/elements/FallingEnemyTrigger.hpp"
#include "game/elements/PinwheelFixedPoint.hpp"
#include "game/elements/PinwheelPositionLock.hpp"
#include "game/elements/RotatingHazard.hpp"
#include "game/elements/SceneElements.hpp"
#include "game/elements/SpiderPatrol.hpp"
#include "game/elements/SpikeWave.hpp"
#include "game/elements/Torch.hpp"
#include "game/elements/Updraft.hpp"
#include "game/elements/WaypointSaw.hpp"
#include "game/level/OperatedElements.hpp"
#include "tests/game/elements/HazardFixture.hpp"

namespace ef::game::test {
namespace {

using HazardMotionTest = HazardFixture;

// Sets moving hazards going in a headless scene and compares where they end up, and the flags they
// leave, with values worked out from speed and time. A test places a prefab or loads the fixture
// map, overrides anchors and fields before the first frame, then advances with Steps, Seconds or
// RunSeconds. The rate comparison hands a set-up lambda to At30And60, which runs it once per rate
// in a fresh scene, so the lambda must create everything it uses. The last two tests look at what
// hazards report to OperatedElements and SceneElements.
TEST_F(HazardMotionTest, WaypointSawFollowsTheMapsPolylineRound) {
    ASSERT_TRUE(LoadMap(Fixture(), 43).ok());
    auto* saw = scene().FindObjectOfType<WaypointSaw>();
    ASSERT_TRUE(saw && saw->sawTransform);
    ASSERT_EQ(saw->listPosMove.size(), 4u) << "one waypoint per point";
    Steps(1);
    auto blade = [&] { return saw->sawTransform->transform().position(); };
    EXPECT_NEAR(blade().x, 2 + kGameFrameSeconds, 1e-3f) << "put on waypoint 0, and one frame on";
    EXPECT_NEAR(blade().y, 1, 1e-3f);
    Seconds(2.5f);  // 1 unit per second: waypoint 1 at 2 s, then half way up
    EXPECT_NEAR(blade().x, 4, 1e-2f);
    EXPECT_NEAR(blade().y, 1.5f, 3e-2f);
    // Sides of 2 units at 1 unit per second make a lap of 8 s, so both coordinates must come back.
    // A saw that turned round at the last waypoint would be at about (3.5, 1) by now.
    Seconds(8);  // once round the square
    EXPECT_NEAR(blade().x, 4, 1e-2f);
    EXPECT_NEAR(blade().y, 1.5f, 3e-2f);
}

TEST_F(HazardMotionTest, WaypointSawStartsWhereDrawnPastTheListAndStaysStillWithoutOne) {
    ef::GameObject* o = Place("WaypointSaw", {0, 0});
    auto* saw = o->GetComponent<WaypointSaw>();
    saw->listPosMove = {Anchor("W0", {4, 0}), Anchor("W1", {4, 4})};
    saw->indexTransformMove = 2;  // the list's length: no valid start
    Steps(2);
    EXPECT_EQ(saw->indexTransformMove, 0) << "heads for waypoint 0";
    // One factor 2 is the number of frames, the other the speed in units per second. A valid start
    // index puts the blade on its waypoint first, which would give an x near 4 here.
    EXPECT_NEAR(saw->sawTransform->transform().position().x, 2 * 2 * kGameFrameSeconds, 1e-3f)
        << "two frames on from where it is";

    ef::GameObject* still = Place("WaypointSaw", {-5, 0});
    auto* none = still->GetComponent<WaypointSaw>();
    const float angle = none->sawTransform->transform().localRotation();
    Seconds(1);
    EXPECT_EQ(none->sawTransform->transform().position().x, -5) << "no waypoints, no move";
    EXPECT_NE(none->sawTransform->transform().localRotation(), angle) << "it still spins";
}

TEST_F(HazardMotionTest, MovingHazardsTravelTheSameAt30And60FramesPerSecond) {
    SCOPED_TRACE("waypoint saw");
    // RunSeconds rounds to whole frames, so the duration has to fit both rates: 7.3 s is 219
    // frames at 30 and 438 at 60. With 7.31 s the counts would be 219 and 439, and the runs would
    // cover different times.
    ExpectSame(At30And60(7.3, [&] {
        auto* saw = Place("WaypointSaw")->GetComponent<WaypointSaw>();
        // At 2 units per second the 1.7 side takes 0.85 s, which is 51 frames at 60 but 25.5 at
        // 30. The corner falls inside a frame at the lower rate, where dropping the rest of the
        // step would part the two results.
        saw->listPosMove = {Anchor("W0", {0, 0}), Anchor("W1", {1.7f, 0}), Anchor("W2", {0, 1.3f})};
        return &saw->sawTransform->transform();
    }));
    SCOPED_TRACE("patrol");
    ExpectSame(At30And60(9.7, [&] {
        ef::GameObject* o = Place("Patrol");
        auto* p = o->GetComponent<EnemyPatrol>();
        // The ends lie 3.4 apart, so at 1.7 units per second one crossing takes 2 s and the 9.7 s
        // include several turns.
        p->pos1 = Anchor("A", {-1.3f, 0}, o);
        p->pos2 = Anchor("B", {2.1f, 0}, o);
        p->speed = 1.7f;
        return &o->transform();
    }));
    SCOPED_TRACE("spider");
    ExpectSame(At30And60(6.1, [&] {
        ef::GameObject* o = Place("Spider", {0, 3});
        auto* p = o->GetComponent<SpiderPatrol>();
        p->pos1 = Anchor("Top", {0, 4}, o);
        p->pos2 = Anchor("Bottom", {0, 1.5f}, o);
        return &o->transform();
    }));
    SCOPED_TRACE("ping-pong blade");
    ExpectSame(At30And60(5.3, [&] {
        ef::GameObject* o = Place("RotatingBlade");
        auto* r = o->GetComponent<RotatingHazard>();
        r->pos1 = Anchor("A", {-1, 0}, o);
        r->pos2 = Anchor("B", {1.5f, 1}, o);
        return &o->transform();
    }));
    SCOPED_TRACE("falling enemy");
    ExpectSame(At30And60(1.5, [&] {
        ef::GameObject* o = Place("FallingEnemy", {0, 4});
        o->GetComponent<FallingEnemyTrigger>()->fall = true;
        return o->transform().Find("Enemy");
    }));
    // The spin, per frame in the layout, turns as far in a second at either rate.
    std::vector<float> angles;
    for (double fps : {30.0, 60.0}) {
        FreshScene();
        ef::GameObject* o = Place("RotatingBlade");
        // z is degrees per frame at 60 frames per second: 4 x 60 = 240 in the second. Applied once
        // per frame whatever the rate, it would give only 120 at 30.
        o->GetComponent<RotatingHazard>()->z = 4;
        RunSeconds(fps, 1);
        angles.push_back(o->transform().localRotation());
    }
    EXPECT_NEAR(angles[0], angles[1], 1e-2f);
    EXPECT_NEAR(std::fmod(angles[1], 360.0f), 240, 0.5f) << "4 degrees a frame at 60";
}

TEST_F(HazardMotionTest, PatrolsTurnAtEachEnd) {
    ef::GameObject* beetle = Place("Patrol", {0, 0});
    auto* patrol = beetle->GetComponent<EnemyPatrol>();
    // Made with world positions but parented to the beetle, these anchors would travel along with
    // it if the patrol did not hold them in place, and an end would never be reached.
    patrol->pos1 = Anchor("A", {-1, 0}, beetle);
    patrol->pos2 = Anchor("B", {1, 0}, beetle);
    ef::GameObject* spider = Place("Spider", {5, 2});
    auto* legs = spider->GetComponent<SpiderPatrol>();
    legs->pos1 = Anchor("Top", {5, 3}, spider);
    legs->pos2 = Anchor("Bottom", {5, 1}, spider);
    ASSERT_TRUE(legs->anim);
    Seconds(1.1f);  // both at pos1
    EXPECT_EQ(patrol->pos, patrol->pos2);
    // faceRight goes with the sign of the x scale: it is false while the beetle heads for pos2 at
    // x = 1 and true on the way back to -1.
    EXPECT_FALSE(patrol->faceRight);
    EXPECT_LT(beetle->transform().localScale().x, 0);
    EXPECT_NEAR(patrol->pos1->transform().position().x, -1, 1e-4f) << "anchors stay put";
    EXPECT_LT(spider->transform().localScale().y, 0);
    EXPECT_FALSE(legs->anim->enabled()) << "hangs still on the way down";
    ASSERT_TRUE(legs->thread);
    ASSERT_EQ(legs->thread->positions.size(), 2u);
    EXPECT_NEAR(legs->thread->positions[1].y, 3, 1e-4f) << "the thread hangs from the top anchor";
    Seconds(2);  // both at pos2
    EXPECT_TRUE(patrol->faceRight);
    EXPECT_GT(beetle->transform().localScale().x, 0);
    EXPECT_GT(spider->transform().localScale().y, 0);
    EXPECT_TRUE(legs->anim->enabled());
}

TEST_F(HazardMotionTest, RevivalSendsThePingPongBladeToItsSecondAnchor) {
    ef::GameObject* o = Place("RotatingBlade");
    auto* blade = o->GetComponent<RotatingHazard>();
    blade->pos1 = Anchor("A", {-2, 0}, o);
    blade->pos2 = Anchor("B", {2, 0}, o);
    Seconds(0.5f);
    EXPECT_NEAR(o->transform().position().x, -0.5f, 1e-3f);
    o->SetActive(false);
    o->SetActive(true);  // subscribed again on enable
    // No step follows before the check, so the handler has to move the blade within PostEvent
    // itself, a jump to pos2 rather than a run there.
    EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-4f);
}

TEST_F(HazardMotionTest, SpikeWaveDropsItsSpikesInOrderAndRepeats) {
    auto* wave = Place("SpikeWave", {0, 4})->GetComponent<SpikeWave>();
    ASSERT_EQ(wave->animators.size(), 5u);
    auto down = [&](size_t i) {
        return wave->animators[i]->GetCurrentStateInfo().name == SpikeWave::kDownTrigger;
    };
    // The checks stand on both sides of each drop: spike 0 falls between 1.9 s and 2.1 s, spike 1
    // between 2.1 s and 2.3 s.
    Seconds(1.9f);
    EXPECT_FALSE(down(0));
    Seconds(0.2f);  // 2.1 s
    EXPECT_TRUE(down(0));
    EXPECT_FALSE(down(1));
    Seconds(0.2f);  // 2.3 s
    EXPECT_TRUE(down(1));
    Seconds(1.7f);  // 4.0 s: the wave ended at 3.0 s, every spike back up
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(down(i)) << i;
    Seconds(2.1f);  // 6.1 s: the next wave 3 s after the last
    EXPECT_TRUE(down(0));
    EXPECT_FALSE(down(1));
    // Disabled, it stops.
    wave->SetEnabled(false);
    Seconds(6);
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(down(i)) << i;

    // A character standing under the first spike of a wave is killed when it drops.
    Ground();
    FireController* boy = Character<FireController>({-12, 0});
    auto* killer = Place("SpikeWave", {-10, 2.2f})->GetComponent<SpikeWave>();
    ASSERT_TRUE(killer);
    Seconds(1.5f);
    EXPECT_FALSE(boy->isDead) << "the spike is up out of reach";
    Seconds(1);
    EXPECT_TRUE(boy->isDead);

    auto* empty = Place("SpikeWave", {10, 4})->GetComponent<SpikeWave>();
    empty->animators.clear();
    Seconds(3);  // nothing to drop, nothing happens
}

TEST_F(HazardMotionTest, UpdraftCarriesBodiesUpAndLeavesTheRestAlone) {
    Ground();
    Place("Updraft", {0, 0});
    ef::GameObject* box = Block("Box", 0, 1.5f, {0.5f, 0.5f}, "box", kBoxLayer);
    auto* body = box->AddComponent<ef::Rigidbody2D>();
    Zone("Sign", "Untagged", {0, 1}, {0.3f, 0.3f});
    FireController* boy = Character<FireController>({0, 0.2f});
    Steps(3);
    // After three steps the upward speed is already 3 and gravity takes nothing from it. At that
    // speed 0.5 s lifts the character about 1.5 units from 0.2, past the height of 1 checked
    // below.
    EXPECT_NEAR(body->velocity().y, 3, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    Seconds(0.5f);
    EXPECT_GT(boy->transform().position().y, 1) << "the character rides it up";
    EXPECT_TRUE(OperatedElements::Has("Updraft"));
}

TEST_F(HazardMotionTest, FallingEnemyDropsForACharacterAndIsGoneBelowTheMap) {
    auto* map = scene().CreateGameObject("Level")->AddComponent<ef::LevelMap>();
    map->width = 20;
    map->height = 10;
    ef::GameObject* o = Place("FallingEnemy", {0, 5});
    auto* drop = o->GetComponent<FallingEnemyTrigger>();
    EXPECT_EQ(FallingEnemyTrigger::TEF(), drop);
    // A Ref tests false once its object is destroyed, which the last check relies on; a raw
    // pointer would dangle there.
    const ef::Ref<ef::GameObject> enemy = drop->enemyFall1;
    Seconds(1);
    EXPECT_NEAR(enemy->transform().position().y, 5, 1e-4f) << "waits for a character";
    Block("Ground", -10, 0.5f, {4, 1});
    Character<FireController>({0, 2});
    Steps(2);
    EXPECT_TRUE(drop->fall);
    Seconds(1);
    // 5 - 2 x 1 s = 3; the tolerance takes in the frames of Steps(2) in which it may already have
    // been falling. Two seconds later it would be near -1.
    EXPECT_NEAR(enemy->transform().position().y, 3, 0.1f) << "2 units per second";
    Seconds(2);
    EXPECT_FALSE(enemy) << "removed once below the map";
}

TEST_F(HazardMotionTest, PinwheelsKeepTheirPlaceWhileTheirParentMoves) {
    ef::GameObject* parent = Anchor("Arm", {1, 1});
    ef::GameObject* locked = Anchor("Pinwheel", {2, 3}, parent);
    locked->AddComponent<PinwheelPositionLock>();
    ef::GameObject* fixed = Anchor("Pinwheel2", {0, 0}, parent);
    fixed->AddComponent<PinwheelFixedPoint>();
    // The lock has to see its place before the parent moves, which this step gives it.
    Steps(1);
    // The shift of (4, -3) alone would carry the locked pinwheel from (2, 3) to (6, 0), and the
    // turn would swing it further.
    parent->transform().SetPosition({5, -2, 0});
    parent->transform().SetRotation(40);
    Steps(1);
    EXPECT_NEAR(locked->transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(locked->transform().position().y, 3, 1e-4f);
    // Not where it was made, (0, 0): this component puts its object at one fixed world position.
    EXPECT_NEAR(fixed->transform().position().x, -0.96f, 1e-4f);
    EXPECT_NEAR(fixed->transform().position().y, -2.73f, 1e-4f);
}

TEST_F(HazardMotionTest, HazardsACharacterOnlyMeetsCountAsOperatedWhenItComesNear) {
    struct Case {
        const char* prefab;
        // The name the element is recorded under, which can differ from the prefab's, as
        // RotatingHazard does for RotatingBlade.
        const char* kind;
        float y;  // where it is placed above the character's feet
    };
    Ground();
    FireController* boy = Character<FireController>({0, 0});
    for (const Case c :
         {Case{"Torch", "Torch", 0}, Case{"SpikeWave", "SpikeWave", 2.4f},
          Case{"RotatingBlade", "RotatingHazard", 0.5f}, Case{"Patrol", "EnemyPatrol", 0},
          Case{"Spider", "SpiderPatrol", 0.8f}, Case{"WaypointSaw", "WaypointSaw", 0.5f}}) {
        SCOPED_TRACE(c.prefab);
        OperatedElements::Clear();
        ef::GameObject* o = Place(c.prefab, {9.2f, c.y});
        Steps(2);
        EXPECT_FALSE(OperatedElements::Has(c.kind)) << "far from the character";
        // 1.2 units short of the hazard: near enough to be recorded, yet without a touch that
        // kills, as the check on isDead requires.
        MoveTo(boy, 8);
        Steps(2);
        EXPECT_TRUE(OperatedElements::Has(c.kind));
        ASSERT_FALSE(boy->isDead);
        // Back out of range first, or the next prefab, placed at the same x of 9.2, would count as
        // near at once.
        MoveTo(boy, -6);
        ef::GameObject::Destroy(o);
        Steps(1);
    }
}

// Where a revive may stand: a wave's spikes count down to their drop, a torch's flame while out.
TEST_F(HazardMotionTest, ASpikeWavesDropAndAnOutTorchCountWhereARevivePointMayBe) {
    auto* wave = Place("SpikeWave", {0, 4})->GetComponent<SpikeWave>();
    auto* torch = Place("Torch", {6, 0})->GetComponent<Torch>();
    torch->isAuto = true;
    Steps(1);
    ASSERT_TRUE(torch->bodyCollider);
    torch->bodyCollider->SetEnabled(false);  // the flame is out
    const std::vector<HazardReach> reach = SceneElements().MovingHazards();
    const ef::Collider2D* spike =
        wave->animators[0]->gameObject().GetComponentInChildren<ef::Collider2D>();
    ASSERT_TRUE(spike);
    auto of = [&](const ef::Collider2D* c) {
        return std::find_if(reach.begin(), reach.end(),
                            [c](const HazardReach& h) { return h.collider == c; });
    };
    ASSERT_NE(of(spike), reach.end());
    // At rest the spike hangs above its danger, so its region reaches kDrop lower than its present
    // bounds.
    EXPECT_NEAR(of(spike)->region.y, spike->bounds().y - SpikeWave::kDrop, 1e-4f);
    EXPECT_NE(of(torch->bodyCollider.Get()), reach.end()) << "it comes back on";
}

}  // namespace
}  // namespace ef::game::test
