/*
 * Checks how coroutine routines start, wait and end when a component runs them inside a real
 * Runtime. The routines of the test component write to a log, and the tests advance frames by hand
 * and compare the log or the number of running routines. RunFrames moves time by a sixtieth of a
 * second per frame, so a one-second wait ends at frame 60. StartRoutine runs a routine up to its
 * first wait, and later parts run only while frames are advanced.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

struct Host : Component {
    EF_COMPONENT(Host)
    std::vector<std::string> log;

    Routine Scaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled@" + std::to_string(Time::FrameCount()));
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    // Logs on both sides of each wait, so the log shows which wait is holding the routine.
    // Awaiting Child keeps this routine suspended until the child has finished, including the
    // child's own wait.
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await NextFixedStep{};
        log.push_back("fixed");
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Throws() {
        // The wait moves the throw out of StartRoutine and into a later frame, where the runtime
        // resumes the routine and has to deal with the exception.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    Runtime rt;
    Host* host = nullptr;
    void SetUp() override {
        rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        host = rt.scenes().activeScene()->CreateGameObject("Host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    struct Case {
        float timeScale;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{1, {"scaled@60", "real@60"}}, Case{0, {"real@60"}}}) {
        SCOPED_TRACE(c.timeScale);
        Runtime local;  // fresh clocks per case
        local.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(local.scenes().LoadSceneImmediate(0).ok());
        Host* h = local.scenes().activeScene()->CreateGameObject("H")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        h->StartRoutine(h->Scaled(1.0f));
        h->StartRoutine(h->Real(1.0f));
        // One frame short of a second, so neither wait may have ended yet. The next 120 frames
        // leave ample time, and at scale 0 the scaled routine must still be waiting after them.
        local.RunFrames(59);
        EXPECT_TRUE(h->log.empty());
        local.RunFrames(120);
        EXPECT_EQ(h->log, c.expected);
    }
}

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitThenStepsThroughEachKindOfWait) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    rt.Frame(0.0);  // no fixed step in a zero-length frame
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frame"}));
    rt.Frame(0.0);
    EXPECT_EQ(host->log.size(), 2u) << "still waiting for a physics step";
    // 0.02 seconds is enough for a fixed step, which releases the routine into Child. The three
    // frames after it let the child's own frame wait end and the parent finish.
    rt.Frame(0.02);
    rt.RunFrames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frame", "fixed", "child", "child end",
                                                   "after child"}));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationEndRoutines) {
    RoutineHandle a = host->StartRoutine(host->Scaled(0.5f));
    host->StartRoutine(host->Real(0.5f));
    EXPECT_EQ(rt.routines().RunningCount(), 2u);
    host->StopRoutine(a);
    EXPECT_EQ(rt.routines().RunningCount(), 1u);
    host->StopAllRoutines();
    EXPECT_EQ(rt.routines().RunningCount(), 0u);

    host->StartRoutine(host->Scaled(0.5f));
    host->gameObject().SetActive(false);
    // Deactivating ends the routine at once, with no frame in between. Activating again must not
    // revive it: the 60 frames below last a second, twice its wait, and the log stays empty.
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
    log::LogCapture cap;
    EXPECT_FALSE(host->StartRoutine(host->Scaled(0.5f)));
    EXPECT_TRUE(cap.Contains("inactive"));
    host->gameObject().SetActive(true);
    rt.RunFrames(60);
    EXPECT_TRUE(host->log.empty());

    host->StartRoutine(host->Scaled(0.5f));
    GameObject::Destroy(&host->gameObject());
    // Destroy is followed by a frame before the count is read, and host must not be used after
    // this.
    rt.RunFrames(1);
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsCanBeCancelled) {
    int fired = 0;
    RoutineHandle h = host->Invoke([&] { ++fired; }, 0.1f);
    // Adds 10 where the cancelled call would add 1, so the total tells which ran: 10 for this one
    // alone, 11 for both. Ten frames cover the delay of 0.1 seconds, which is six frames.
    host->InvokeRealtime([&] { fired += 10; }, 0.1f);
    host->StopRoutine(h);
    rt.RunFrames(10);
    EXPECT_EQ(fired, 10);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    log::LogCapture cap;
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Scaled(0.1f));
    rt.RunFrames(10);
    EXPECT_TRUE(cap.Contains(log::Level::Error, "boom"));
    // The single entry comes from Scaled, which outlived the failed routine and finished its wait.
    // The count of zero then shows that the failed one was removed too.
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace ef::test
