/*
 * Checks that headless runs repeat bit for bit and that each frame moves both clocks by 1/60 s.
 * RunOnce builds a scene of bouncers in its own Runtime, steps it and flattens their state into
 * bytes, which the first test compares between two runs. Time is reached through static calls, so
 * the tests rely on each new Runtime starting the clocks afresh.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

// Integrates a bouncing point on both clocks and with routines; any use of the wall clock or
// of uninitialised state would make two runs differ.
struct Bouncer : Component {
    EF_COMPONENT(Bouncer)
    float y = 10, vy = 0;
    double realAcc = 0;
    int bursts = 0;
    void Start() override { StartRoutine(Burst()); }
    void FixedUpdate() override {
        vy -= 9.81f * Time::DeltaTime();
        y += vy * Time::DeltaTime();
        if (y < 0) {
            y = -y;
            vy = -vy * 0.8f;
        }
    }
    void Update() override { realAcc += Time::UnscaledDeltaTime() * y; }
    Routine Burst() {
        for (;;) {
            co_await WaitSeconds{0.37f};
            ++bursts;
            // The scale is global, so one bouncer's routine changes the step that the others see:
            // bursts 1 and 2 set 1.0, burst 3 sets 0.5.
            Time::SetTimeScale(bursts % 3 == 0 ? 0.5f : 1.0f);
        }
    }
};

std::vector<unsigned char> RunOnce(int frames) {
    Runtime rt;
    rt.scenes().Register(0, "T", [](Scene& s) {
        for (int i = 0; i < 20; ++i)
            s.CreateGameObject("B" + std::to_string(i))->AddComponent<Bouncer>()->y = 1.0f + i;
        return Status{};
    });
    EXPECT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
    rt.RunFrames(frames);
    std::vector<unsigned char> bytes;
    for (Bouncer* b : rt.scenes().FindObjectsOfType<Bouncer>()) {
        // Copied field by field, 4 + 4 + 8 + 4 = 20 bytes, since a copy of the whole object would
        // bring in pointers and padding that may differ between runs.
        unsigned char buf[sizeof(float) * 2 + sizeof(double) + sizeof(int)];
        std::memcpy(buf, &b->y, 4);
        std::memcpy(buf + 4, &b->vy, 4);
        std::memcpy(buf + 8, &b->realAcc, 8);
        std::memcpy(buf + 16, &b->bursts, 4);
        bytes.insert(bytes.end(), buf, buf + sizeof(buf));
    }
    const double t = Time::SinceStart();
    unsigned char tb[8];
    std::memcpy(tb, &t, 8);
    bytes.insert(bytes.end(), tb, tb + 8);
    return bytes;
}

TEST(Determinism, TwoHeadlessRunsAreBitIdentical) {
    const auto a = RunOnce(1200);
    const auto b = RunOnce(1200);
    EXPECT_EQ(a, b);
    // Keeps two equally empty results from passing: 20 bouncers of 20 bytes, then the 8-byte
    // clock.
    EXPECT_EQ(a.size(), 20u * 20u + 8u);
}

TEST(Determinism, HeadlessFramesAdvanceBothClocksByASixtiethOfASecond) {
    Runtime rt;
    rt.RunFrames(300);
    EXPECT_EQ(Time::FrameCount(), 300u);
    EXPECT_NEAR(Time::RealSinceStart(), 5.0, 1e-6);
    EXPECT_NEAR(Time::SinceStart(), 5.0, 1e-6);
}

}  // namespace
}  // namespace ef::test
