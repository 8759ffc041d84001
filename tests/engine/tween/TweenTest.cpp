/*
 * Runs tweens and sequences inside a headless Runtime and checks the values, callbacks and
 * lifetime they produce. The fixture adds a TweenSystem to the runtime and creates two objects, a
 * and b; a test starts tweens on them, advances whole frames and reads the result. Because a frame
 * lasts 1/60 s, the chosen durations fall on whole frames, and many expected values can be worked
 * out by hand from a linear ease.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace ef::test {
namespace {

// Stands in for a renderer: a colour that tweens reach only through the property registry.
struct FakeSprite : Component {
    EF_COMPONENT(FakeSprite)
    Color color = Color::White();
};

struct tween_Tweens : ::testing::Test {
    Runtime rt;  // 1/60 s frames
    TweenSystem tweens;
    GameObject* a = nullptr;
    GameObject* b = nullptr;

    void SetUp() override {
        // The system is added before any test creates a tween, and from then on the runtime's
        // frames advance it.
        rt.AddSystem(&tweens, TweenSystem::kOrder);
        rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        a = rt.scenes().activeScene()->CreateGameObject("A");
        b = rt.scenes().activeScene()->CreateGameObject("B");
    }
    // Seconds to frames at the headless frame time.
    void RunSeconds(double s) { rt.RunFrames(int(std::lround(s * 60))); }
    float AX() const { return a->transform().position().x; }
};

TEST_F(tween_Tweens, MoveReachesItsEndExactlyAtTheDurationAndCompletesOnce) {
    int completes = 0;
    Tween::MoveTo(a->transform(), {4, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    RunSeconds(0.25);
    EXPECT_NEAR(AX(), 2.0f, 1e-4f);
    EXPECT_EQ(completes, 0);
    RunSeconds(0.25);
    // Compared exactly, not within a tolerance: the last update has to land on the target itself,
    // without rounding error left over from the interpolation.
    EXPECT_EQ(a->transform().position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(completes, 1);
    RunSeconds(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

// b is a child of a, and a is moved and rotated as well, so a tween that mixed up local and world
// space would give b a different local position.
TEST_F(tween_Tweens, LocalMoveScaleAndRotateUseTheirOwnSpaces) {
    b->transform().SetParent(&a->transform());
    a->transform().SetPosition({10, 0, 0});
    Tween::LocalMoveTo(b->transform(), {1, 0, 0}, 0.1f);
    Tween::ScaleTo(b->transform(), 2.0f, 0.1f);
    Tween::RotateTo(a->transform(), 90, 0.1f);
    RunSeconds(0.2);
    EXPECT_EQ(b->transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(b->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(a->transform().rotation(), 90);
}

TEST_F(tween_Tweens, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Tween::MoveTo(a->transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    RunSeconds(0.1);
    EXPECT_EQ(AX(), 0);
    a->transform().SetPosition({6, 0, 0});  // moved during the delay: the tween starts from here
    // Brings the total to 0.5 s, which is 0.25 s past the delay and half of the move: from 6 to 10
    // that is 8. Had the start value been read at creation, it would be 5.
    RunSeconds(0.15 + 0.25);
    EXPECT_NEAR(AX(), 8.0f, 1e-4f);
    RunSeconds(0.25);
    EXPECT_EQ(AX(), 10);
}

// At 0.6 s the second cycle is 0.1 s old, a fifth of the way. Restart gives 0.2, Yoyo runs
// backwards to 0.8, and Incremental adds to the 1 already gained for 1.2. After three cycles Yoyo
// has finished on a forward run at 1, and Incremental has reached 3.
TEST_F(tween_Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        float at06;  // value 0.6 s in: inside the second 0.5 s cycle
        float atEnd;
    };
    for (const Case& c : {Case{LoopType::Restart, 0.2f, 1}, Case{LoopType::Yoyo, 0.8f, 1},
                          Case{LoopType::Incremental, 1.2f, 3}}) {
        SCOPED_TRACE(int(c.type));
        // The tween's lambdas refer to these locals. It completes within the iteration, so it no
        // longer calls them once they go out of scope.
        float v = 0;
        int steps = 0, completes = 0;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        RunSeconds(0.6);
        EXPECT_NEAR(v, c.at06, 1e-4f);
        EXPECT_EQ(steps, 1);
        RunSeconds(0.9);
        EXPECT_NEAR(v, c.atEnd, 1e-5f);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(tween_Tweens, EndlessYoyoNeverCompletesUntilKilledWithComplete) {
    int completes = 0;
    Tween::MoveTo(a->transform(), {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    RunSeconds(10.25);  // halfway through the 21st cycle, which runs forwards
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(Tween::IsTweening(*a));
    // The return value is the number of tweens ended. Passing true makes even an endless tween
    // finish and call OnComplete.
    EXPECT_EQ(Tween::Kill(a->transform(), true), 1);
    EXPECT_EQ(AX(), 1);  // the end of the cycle it was in
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tween::IsTweening(*a));
}

TEST_F(tween_Tweens, KillByTargetStopsOnlyThatTargetsTweens) {
    int completes = 0;
    Tween::MoveTo(a->transform(), {4, 0, 0}, 1).OnComplete([&] { ++completes; });
    Tween::ScaleTo(a->transform(), 3.0f, 1).OnComplete([&] { ++completes; });
    Tween::MoveTo(b->transform(), {4, 0, 0}, 1).OnComplete([&] { ++completes; });
    RunSeconds(0.5);
    const float x = AX();
    // Both tweens were started on the transform, yet killing by game object finds them, hence 2.
    EXPECT_EQ(Tween::Kill(*a), 2);
    RunSeconds(1);
    EXPECT_EQ(AX(), x);
    EXPECT_EQ(b->transform().position().x, 4);
    EXPECT_EQ(completes, 1);  // only b's
}

TEST_F(tween_Tweens, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
    int completes = 0;
    auto t =
        Tween::MoveTo(a->transform(), {4, 0, 0}, 1).SetDelay(5).OnComplete([&] { ++completes; });
    RunSeconds(0.5);
    // The tween is still in its 5 s delay here, so completing it must skip the rest of the delay
    // and also apply the end value.
    t.Kill(true);
    EXPECT_EQ(AX(), 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    t.SetDelay(1).Kill(true);  // an inert handle is harmless
    EXPECT_EQ(completes, 1);
}

TEST_F(tween_Tweens, TweenOnADestroyedObjectEndsSilently) {
    int completes = 0, updates = 0;
    Tween::MoveTo(a->transform(), {4, 0, 0}, 1).OnComplete([&] { ++completes; }).OnUpdate([&] {
        ++updates;
    });
    RunSeconds(0.5);
    GameObject::Destroy(a);
    a = nullptr;
    const int updatesBefore = updates;
    // The total of 1.5 s is past the tween's one-second duration, so a tween that outlived its
    // object would have completed by now.
    RunSeconds(1);
    EXPECT_EQ(completes, 0);
    EXPECT_LE(updates, updatesBefore + 1);  // the frame of the Destroy call still runs
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(tween_Tweens, RealTimeTweensRunAtTimeScaleZero) {
    Time::SetTimeScale(0);
    int realCompletes = 0;
    // SetUpdate(true) puts the tween on real time; the one on b keeps scaled time and must not
    // move at all.
    Tween::MoveTo(a->transform(), {1, 0, 0}, 0.5f).SetUpdate(true).OnComplete([&] {
        ++realCompletes;
    });
    Tween::MoveTo(b->transform(), {1, 0, 0}, 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(AX(), 1);
    EXPECT_EQ(realCompletes, 1);
    EXPECT_EQ(b->transform().position().x, 0);
}

TEST_F(tween_Tweens, SpeedBasedDurationIsDistanceOverSpeed) {
    a->transform().SetPosition({1, 0, 0});
    int completes = 0;
    // With SetSpeedBased the third argument is a speed in units per second, not a duration.
    // Halfway through the resulting 0.5 s the object is at 1 + 1.5 = 2.5.
    Tween::MoveTo(a->transform(), {4, 0, 0}, 6)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completes; });
    RunSeconds(0.25);  // 3 units at 6 per second take 0.5 s
    EXPECT_NEAR(AX(), 2.5f, 1e-4f);
    RunSeconds(0.25);
    EXPECT_EQ(completes, 1);
}

// One cycle lasts 1.25 s: the first move and the joined scale start at 0, the interval runs from
// 0.5 to 0.75 s, the callback fires there, and the second move fills the rest. That puts the
// entries on frames 30, 45 and 75, and 75 frames later again in the second cycle. On the last
// frame the step callback comes before OnComplete.
TEST_F(tween_Tweens, SequencePlacesItemsOnOneTimelineAndRestartsFromItsStartValues) {
    std::vector<std::string> log;
    auto mark = [&](std::string s) {
        // The text is captured by value because the returned callback outlives this call; the log
        // is captured by reference and lives until the end of the test.
        return [&log, s] { log.push_back(s + "@" + std::to_string(Time::FrameCount())); };
    };
    Tween::NewSequence()
        .Append(Tween::MoveTo(a->transform(), {2, 0, 0}, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnComplete(mark("move1")))
        .Join(Tween::ScaleTo(a->transform(), 2.0f, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(mark("call"))
        .Append(Tween::MoveTo(a->transform(), {2, 3, 0}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete(mark("cycle"))
        .OnComplete(mark("done"));
    RunSeconds(0.25);
    EXPECT_NEAR(AX(), 1.0f, 1e-4f);
    EXPECT_EQ(a->transform().localScale().x, 2);
    // 69 frames, or 1.15 s, have now passed, so the second move has covered 0.8 of its 3 units.
    RunSeconds(0.9);  // 0.4 s into the second move
    EXPECT_EQ(AX(), 2);
    EXPECT_NEAR(a->transform().position().y, 2.4f, 1e-4f);
    RunSeconds(0.25);  // the cycle (1.25 s) ended and rewound; 0.15 s into the second one
    EXPECT_NEAR(AX(), 0.6f, 1e-4f);
    EXPECT_EQ(a->transform().position().y, 0);
    RunSeconds(1.5);
    EXPECT_EQ(a->transform().position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"move1@30", "call@45", "cycle@75", "move1@105",
                                             "call@120", "cycle@150", "done@150"}));
}

TEST_F(tween_Tweens, FadeAndColourGoThroughTheRegistry) {
    // The setter and getter handle the whole colour; a tween can still address one channel, as the
    // fade does with the alpha.
    AnimatedProperty::RegisterColor(
        "FakeSprite.color", [](Component& c, Color v) { static_cast<FakeSprite&>(c).color = v; },
        [](const Component& c) { return static_cast<const FakeSprite&>(c).color; });
    auto* sprite = a->AddComponent<FakeSprite>();
    Tween::FadeTo(*sprite, 0, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(sprite->color.r, 1);       // the other channels are left alone
    EXPECT_EQ(Tween::Kill(*sprite), 1);  // a component is a target of its own
    // The fade was killed first, so nothing else writes the alpha while this tween brings it from
    // 0.5 back to 1.
    Tween::ColorTo(*sprite, Color{0, 0, 1, 1}, 0.1f);
    RunSeconds(0.5);
    EXPECT_EQ(sprite->color, (Color{0, 0, 1, 1}));

    // Without the registered property a fade cannot read its start value: it logs a warning and
    // returns an inert handle instead of failing.
    AnimatedProperty::Unregister("FakeSprite.color");
    log::LogCapture capture;
    auto t = Tween::FadeTo(*sprite, 0, 0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains(log::Level::Warning,
                                 "FakeSprite has no readable 'FakeSprite.color.a' property"));
}

}  // namespace
}  // namespace ef::test
