/*
 * Checks how a 2D camera follows a target and how boundaries, a dead window, shakes and an exit
 * transition change that. The fixture puts a CameraFollower2D on the camera with the player as its
 * target; the tests move the player, run frames and read the camera's position back. Frames last
 * 1/60 s, so durations turn into frame counts. Several tests set the follow smoothness to 0, which
 * makes the camera snap to its goal and lets positions be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/camera2d/CameraShake2D.hpp"
#include "engine/camera2d/CameraTransition2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

struct camera2d_Camera : ::testing::Test {
    Runtime rt;  // 1/60 s frames
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    CameraFollower2D* follower = nullptr;

    void SetUp() override {
        rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        camera = rt.scenes().activeScene()->CreateGameObject("Main Camera");
        // The camera stands back from the z = 0 plane; following must leave this z alone, as the
        // smoothing test checks.
        camera->transform().SetPosition({0, 0, -10});
        player = rt.scenes().activeScene()->CreateGameObject("Player");
        follower = camera->AddComponent<CameraFollower2D>();
        follower->AddTarget(player);
    }
    Vec3 Cam() const { return camera->transform().position(); }
};

TEST_F(camera2d_Camera, FollowSmoothingPerAxis) {
    struct Case {
        float hSmooth, vSmooth;
        bool followVertical;
    };
    // The cases are both axes smoothed, x snapping while y is smoothed, and x smoothed with
    // vertical following off, where y has to stay at 0.
    for (const Case& c : {Case{0.3f, 0.3f, true}, Case{0, 0.5f, true}, Case{0.3f, 0, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.hSmooth << "/" << c.vSmooth << "/" << c.followVertical);
        camera->transform().SetPosition({0, 0, -10});
        player->transform().SetPosition({10, 4, 0});
        follower->horizontalFollowSmoothness = c.hSmooth;
        follower->verticalFollowSmoothness = c.vSmooth;
        follower->followVertical = c.followVertical;
        follower->MoveCameraInstantlyTo({0, 0});  // forget the previous case's speed
        Vec3 prev = Cam();
        // 180 frames are 3 s, ten times the 0.3 s smoothing and six times the 0.5 s one, enough to
        // close to within 0.01 of the goal.
        for (int frame = 1; frame <= 180; ++frame) {
            rt.RunFrames(1);
            const Vec3 now = Cam();
            // Smoothed axes close in without ever passing the target; snapping ones are there at
            // once.
            EXPECT_GE(now.x, prev.x);
            EXPECT_LE(now.x, 10);
            if (c.hSmooth == 0) {
                EXPECT_EQ(now.x, 10);
            } else if (frame == 1) {
                // A smoothed axis covers less than a fifth of the 10 units in its first frame,
                // which tells it from one that snaps.
                EXPECT_LT(now.x, 2);
            }
            const float yGoal = c.followVertical ? 4 : 0;
            if (c.vSmooth == 0 || !c.followVertical) {
                EXPECT_EQ(now.y, yGoal);
            } else {
                EXPECT_LE(now.y, yGoal);
            }
            prev = now;
        }
        EXPECT_NEAR(Cam().x, 10, 0.01f);
        EXPECT_NEAR(Cam().y, c.followVertical ? 4 : 0, 0.01f);
        EXPECT_EQ(Cam().z, -10);
    }
}

TEST_F(camera2d_Camera, BoundariesAreNeverExceededEvenWhileShaking) {
    follower->orthoSize = 3;
    follower->aspect = 2;  // half-extents 6 x 3
    follower->useLeftBoundary = follower->useRightBoundary = true;
    follower->useBottomBoundary = follower->useTopBoundary = true;
    // With these half-extents the camera's centre may range over x from -5 + 6 = 1 to 20 - 6 = 14
    // and y from -2 + 3 = 1 to 8 - 3 = 5.
    follower->leftBoundary = -5;
    follower->rightBoundary = 20;
    follower->bottomBoundary = -2;
    follower->topBoundary = 8;
    follower->horizontalFollowSmoothness = 0.05f;
    auto* shake = camera->AddComponent<CameraShake2D>();
    for (int frame = 0; frame < 600; ++frame) {
        const float t = frame / 60.0f;
        // The player swings up to 40 units sideways and 20 up and down, far outside the
        // boundaries, so the clamp is put to work on all four sides.
        player->transform().SetPosition({40 * std::sin(t * 1.3f), 20 * std::cos(t * 0.7f), 0});
        // A new shake starts every 45 frames: LargeExplosion at 0, 90, 180 and Earthquake at 45,
        // 135, 225. The bounds below must hold with the shake's offset included.
        if (frame % 45 == 0) shake->Shake(frame % 90 ? "Earthquake" : "LargeExplosion");
        rt.RunFrames(1);
        const Vec3 c = Cam();
        // ASSERT stops at the first bad frame, so one escape does not repeat for the rest of the
        // 600.
        ASSERT_GE(c.x - 6, -5 - 1e-4f) << "frame " << frame;
        ASSERT_LE(c.x + 6, 20 + 1e-4f) << "frame " << frame;
        ASSERT_GE(c.y - 3, -2 - 1e-4f) << "frame " << frame;
        ASSERT_LE(c.y + 3, 8 + 1e-4f) << "frame " << frame;
    }
    // A view wider than the space between two boundaries is centred on it.
    follower->SetViewSizeProvider([] { return Vec2{20, 3}; });
    rt.RunFrames(1);
    EXPECT_FLOAT_EQ(Cam().x, 7.5f);
}

TEST_F(camera2d_Camera, WindowHoldsTheCameraUntilTheTargetReachesItsEdge) {
    follower->horizontalFollowSmoothness = follower->verticalFollowSmoothness = 0;
    auto* window = camera->AddComponent<CameraWindow2D>();
    window->size = {2, 2};
    // The 2 x 2 window reaches 1 unit each way from the camera, so a target at (0.8, -0.5) is
    // still inside and moves nothing.
    player->transform().SetPosition({0.8f, -0.5f, 0});
    rt.RunFrames(1);
    EXPECT_EQ(Cam().xy(), (Vec2{0, 0}));
    player->transform().SetPosition({3, -2, 0});
    rt.RunFrames(1);
    // The camera moves only as far as needed to bring the target back to the edge: 3 - 1 = 2 and
    // -2 + 1 = -1.
    EXPECT_EQ(Cam().xy(), (Vec2{2, -1}));  // the target sits on the window's corner
    window->SetEnabled(false);
    rt.RunFrames(1);
    EXPECT_EQ(Cam().xy(), (Vec2{3, -2}));
}

TEST_F(camera2d_Camera, TheChosenPhaseDrivesFollowing) {
    follower->horizontalFollowSmoothness = 0;
    follower->updatePhase = CameraUpdatePhase::FixedUpdate;
    player->transform().SetPosition({5, 0, 0});
    Time::SetTimeScale(0);  // no physics steps
    rt.RunFrames(3);
    EXPECT_EQ(Cam().x, 0);
    // Update still runs at time scale 0, and with no horizontal smoothing the camera needs no
    // elapsed time to arrive.
    follower->updatePhase = CameraUpdatePhase::Update;
    rt.RunFrames(1);
    EXPECT_EQ(Cam().x, 5);
}

TEST_F(camera2d_Camera, ShakeIsDeterministicAndReturnsExactlyToRest) {
    follower->horizontalFollowSmoothness = follower->verticalFollowSmoothness = 0;
    player->transform().SetPosition({1, 2, 0});
    // Lets the follower settle on (1, 2) first, so both cameras begin their shakes from the same
    // rest position.
    rt.RunFrames(1);
    // A second camera without a follower: the shake moves it by itself.
    GameObject* other = rt.scenes().activeScene()->CreateGameObject("Other");
    other->transform().SetPosition({1, 2, 0});
    auto* s1 = camera->AddComponent<CameraShake2D>();
    auto* s2 = other->AddComponent<CameraShake2D>();
    ASSERT_TRUE(s1->Shake("MediumExplosion"));
    ASSERT_TRUE(s2->Shake("MediumExplosion"));
    float largest = 0;
    // 29 frames are about 0.483 s, so the shake is still running in each of them; the 2 frames
    // after the loop take it to about 0.517 s.
    for (int frame = 0; frame < 29; ++frame) {  // the preset lasts 0.5 s
        rt.RunFrames(1);
        ASSERT_TRUE(s1->isShaking());
        // The same preset started together must give the same offset in every frame, whether a
        // follower places the camera or the shake moves it alone.
        EXPECT_EQ(Cam().xy(), other->transform().position().xy());
        const Vec2 d = Cam().xy() - Vec2{1, 2};
        largest = std::max(largest, d.Length());
        EXPECT_LE(std::fabs(d.x), 0.25f + 1e-5f);
    }
    // Without a lower limit, a shake that did not move the camera at all would pass the checks
    // above.
    EXPECT_GT(largest, 0.05f);
    rt.RunFrames(2);
    EXPECT_FALSE(s1->isShaking());
    EXPECT_EQ(s1->offset(), (Vec2{}));
    // Exact equality is meant: the offset has to be taken off completely, leaving no rounding
    // drift behind.
    EXPECT_EQ(Cam().xy(), (Vec2{1, 2}));
    EXPECT_EQ(other->transform().position().xy(), (Vec2{1, 2}));

    log::LogCapture capture;
    EXPECT_FALSE(s1->Shake("Tremor"));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "CameraShake2D: no shake preset 'Tremor'"));
    // s1 was added before s2, and adding the second shake has not replaced it as the instance.
    EXPECT_EQ(CameraShake2D::Instance(), s1);
}

TEST_F(camera2d_Camera, ExitTransitionRunsOnRealTimeAndEndsOnce) {
    auto* transition = camera->AddComponent<CameraTransition2D>();
    transition->exitDuration = 0.5f;
    int ended = 0;
    transition->onExitTransitionEnded = [&] { ++ended; };
    Time::SetTimeScale(0);  // a paused game still leaves the level
    transition->TransitionExit();
    // 15 frames are 0.25 s, half of the 0.5 s exit.
    rt.RunFrames(15);
    EXPECT_NEAR(transition->progress(), 0.5f, 1e-4f);
    transition->TransitionExit();  // ignored while running
    // This makes 29 frames, one short of the 30 that 0.5 s takes. Had the second call restarted
    // the transition, the single frame that follows could not finish it.
    rt.RunFrames(14);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(transition->isTransitioning());
    rt.RunFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(transition->progress(), 1);
    // Runs for another full duration to show that the callback does not fire again once the exit
    // is over.
    rt.RunFrames(30);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace ef::test
