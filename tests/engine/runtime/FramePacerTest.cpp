#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime/FramePacer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

constexpr double kTick = 1.0 / 60.0;

// Ticks run over `pictures` display frames of a display at `hz` with the given per-frame wobble
// (seconds, alternating + and -), and the largest number of ticks any one picture ran.
struct Paced {
    int ticks = 0;
    int mostInOnePicture = 0;
    int picturesWithout = 0;
};
Paced PaceDisplay(double hz, int pictures, double wobble = 0) {
    FramePacer pacer(kTick, 0.25);
    Paced p;
    for (int i = 0; i < pictures; ++i) {
        const double elapsed = 1.0 / hz + (i % 2 ? -wobble : wobble);
        const int due = pacer.Advance(elapsed);
        EXPECT_GE(pacer.alpha(), 0.0f);
        EXPECT_LT(pacer.alpha(), 1.0f);
        p.ticks += due;
        p.mostInOnePicture = std::max(p.mostInOnePicture, due);
        if (due == 0) ++p.picturesWithout;
    }
    return p;
}

TEST(FramePacer, AnyDisplayRateRunsSixtyTicksASecond) {
    struct Case {
        double hz;
        int most;     // ticks in the busiest picture
        int without;  // pictures of the ten seconds that only redraw
    };
    for (const Case c :
         {Case{30, 2, 0}, Case{60, 1, 0}, Case{120, 1, 600}, Case{144, 1, 840}, Case{50, 2, 0}}) {
        SCOPED_TRACE(c.hz);
        const int pictures = static_cast<int>(std::lround(c.hz * 10));
        const Paced p = PaceDisplay(c.hz, pictures);
        EXPECT_NEAR(p.ticks, 600, 1) << "ten seconds are 600 ticks";
        EXPECT_EQ(p.mostInOnePicture, c.most);
        if (c.hz >= 60) {
            EXPECT_NEAR(p.picturesWithout, c.without, 1);
        }
    }
}

TEST(FramePacer, AVsyncWobbleWithinTheSnapRunsOneTickEveryPicture) {
    // 0.4 ms either way around 60 Hz: never none and never two.
    const Paced steady = PaceDisplay(60, 600, 0.0004);
    EXPECT_EQ(steady.ticks, 600);
    EXPECT_EQ(steady.mostInOnePicture, 1);
    EXPECT_EQ(steady.picturesWithout, 0);
    // Just past the snap the remainder is kept: time is neither lost nor made up.
    FramePacer pacer(kTick, 0.25);
    EXPECT_EQ(pacer.Advance(kTick + FramePacer::kSnap * 2), 1);
    EXPECT_NEAR(pacer.alpha(), FramePacer::kSnap * 2 / kTick, 1e-4);
}

TEST(FramePacer, AStallCountsAsTheLongestFrameAndBadTimesCountAsNone) {
    FramePacer pacer(kTick, 0.25);
    EXPECT_EQ(pacer.Advance(5.0), 15) << "a 5 s breakpoint runs 0.25 s, not 300 ticks";
    struct Case {
        const char* what;
        double elapsed;
    };
    for (const Case c : {Case{"zero", 0.0}, Case{"negative", -1.0},
                         Case{"NaN", std::numeric_limits<double>::quiet_NaN()},
                         Case{"minus infinity", -std::numeric_limits<double>::infinity()}}) {
        SCOPED_TRACE(c.what);
        FramePacer fresh(kTick, 0.25);
        EXPECT_EQ(fresh.Advance(c.elapsed), 0);
        EXPECT_EQ(fresh.alpha(), 0.0f);
    }
    FramePacer inf(kTick, 0.25);
    EXPECT_EQ(inf.Advance(std::numeric_limits<double>::infinity()), 15);
    // A tick of zero is taken as one nanosecond, never a division by zero.
    FramePacer zero(0, 0.25);
    EXPECT_GT(zero.tick(), 0);
}

TEST(FramePacer, ExactlyOneTickIsDueAtTheTickAndNotBefore) {
    FramePacer pacer(kTick, 0.25);
    EXPECT_EQ(pacer.Advance(0.01), 0);
    EXPECT_NEAR(pacer.alpha(), 0.6f, 1e-6);
    EXPECT_EQ(pacer.Advance(pacer.tick() - 0.01), 1) << "the rest of the tick";
    EXPECT_NEAR(pacer.alpha(), 0.0f, 1e-6);
}

// Counts the phases a system saw.
struct Counter final : EngineSystem {
    int begun = 0, renders = 0;
    float lastAlpha = -1;
    void BeginFrame() override { ++begun; }
    void Render(float alpha) override {
        ++renders;
        lastAlpha = alpha;
    }
};

TEST(FramePacer, TheRuntimeDrawsOnlyWhenAskedAndRedrawsWithoutAdvancing) {
    Runtime rt;
    Counter counter;
    rt.AddSystem(&counter);
    rt.Step(kTick, false);
    rt.Step(kTick, true, 0.25f);
    EXPECT_EQ(counter.begun, 2);
    EXPECT_EQ(counter.renders, 1);
    EXPECT_FLOAT_EQ(counter.lastAlpha, 0.25f);
    const uint64_t frames = Time::FrameCount();
    rt.Redraw(1.5f);
    EXPECT_EQ(Time::FrameCount(), frames) << "a redraw is not a frame";
    EXPECT_EQ(counter.begun, 2);
    EXPECT_EQ(counter.renders, 2);
    EXPECT_FLOAT_EQ(counter.lastAlpha, 1.0f) << "alpha is kept inside 0..1";
    // A scene loaded at the end of the last frame has not run yet: nothing to draw.
    rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
    rt.scenes().LoadScene(0);
    rt.Step(kTick, false);
    rt.Redraw(0.5f);
    EXPECT_EQ(counter.renders, 2);
    rt.RemoveSystem(&counter);
}

}  // namespace
}  // namespace ef::test
