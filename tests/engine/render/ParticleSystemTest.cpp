/*
 * Checks that particle emission repeats for a given seed, follows its rate, bursts and cap, and
 * that particles move and fade as set. The tests compare counts and positions instead of pixels,
 * so the fixture is built without software drawing. Time passes through rt.RunFrames, with 60
 * frames taken as one second; the gravity test steps the system by hand with Emit and Simulate
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

struct Particles : RenderFixture {
    void SetUp() override { Build(false); }
    ParticleSystem* Add(int seed = 7) {
        GameObject* go = scene->CreateGameObject("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        // With no steady rate, particles come only from a test's own bursts or Emit calls, which
        // makes exact counts possible.
        ps->rateOverTime = 0;
        // Ranges give the seed something to vary; the 1 s minimum outlasts the 10 frames (about
        // 0.17 s) of the seed tests, so no burst particle dies before it is counted.
        ps->startLifetime = {1, 2};
        ps->startSpeed = {1, 3};
        return ps;
    }
};

TEST_F(Particles, render_SameSeedSameParticlesAcrossPlays) {
    ParticleSystem* a = Add(7);
    ParticleSystem* b = Add(7);
    ParticleSystem* c = Add(8);
    for (ParticleSystem* p : {a, b, c}) p->bursts = {{0, 20}};
    rt.RunFrames(10);
    ASSERT_EQ(a->particleCount(), 20);
    ASSERT_EQ(b->particleCount(), 20);
    EXPECT_EQ(a->particles()[5].position, b->particles()[5].position);
    EXPECT_NE(a->particles()[5].position, c->particles()[5].position);

    const Vec2 before = a->particles()[5].position;
    a->Stop(true);
    a->Play();
    rt.RunFrames(10);
    EXPECT_EQ(a->particles()[5].position, before);  // a replay repeats itself
}

TEST_F(Particles, render_SwitchedOffMidPlayReplaysFromTheStartWhenReused) {
    ParticleSystem* ps = Add(7);
    ps->looping = false;
    ps->duration = 1;
    ps->bursts = {{0, 20}, {0.5f, 5}};
    rt.RunFrames(10);
    const Vec2 first = ps->particles()[5].position;
    ps->gameObject().SetActive(false);  // back into a pool halfway through
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    rt.RunFrames(10);
    // A system that merely resumed would be at about 0.33 s here, past the first burst and short
    // of the second, and would show none of these 20.
    EXPECT_EQ(ps->particleCount(), 20);  // the time-0 burst again, not the half-second one
    EXPECT_EQ(ps->particles()[5].position, first);
}

TEST_F(Particles, render_RateBurstsLoopingAndLimit) {
    ParticleSystem* ps = Add();
    // Nothing dies within the 1.5 s run, so the live count equals the total emitted.
    ps->startLifetime = {100, 100};
    ps->rateOverTime = 30;  // per second: one every other frame
    ps->duration = 1;
    ps->bursts = {{0, 5}, {0.25f, 10}};
    rt.RunFrames(30);  // 0.5 s
    EXPECT_NEAR(ps->particleCount(), 5 + 10 + 15, 1);
    rt.RunFrames(60);  // 1.5 s: the second cycle fired both bursts again
    // The rate gives 30 x 1.5 = 45, and the second cycle's bursts fall at 1 s and 1.25 s. The
    // tolerance of one allows for a particle due right on a frame boundary.
    EXPECT_NEAR(ps->particleCount(), 2 * (5 + 10) + 45, 1);

    ParticleSystem* capped = Add();
    capped->maxParticles = 12;
    capped->bursts = {{0, 20}};
    rt.RunFrames(2);
    EXPECT_EQ(capped->particleCount(), 12);
}

TEST_F(Particles, render_OneShotFinishesAndStopsPlaying) {
    ParticleSystem* ps = Add();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0, 10}};
    ps->startLifetime = {1, 1};
    rt.RunFrames(30);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    EXPECT_EQ(ps->particleCount(), 10);
    // 70 frames in all are about 1.17 s, past the 1 s life of particles born at time 0.
    rt.RunFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, render_GravityConeAndOverLifetimeCurves) {
    ParticleSystem* ps = Add();
    ps->coneAngle = 0;
    ps->startSpeed = {2, 2};
    ps->gravity = {0, -10};
    ps->startLifetime = {10, 10};
    ps->Emit(1);
    ps->Simulate(0.5f);
    // Straight up at 2 units/s, slowed by gravity (explicit Euler: velocity first).
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 2 - 5, 1e-5f);
    // Velocity becomes 2 - 10 x 0.5 = -3, then position -3 x 0.5 = -1.5; moving before
    // accelerating would give +1.
    EXPECT_NEAR(p.position.y, (2 - 5) * 0.5f, 1e-5f);

    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    ps->sizeOverLifetime = {{0, 1}, {1, 3}};
    EXPECT_EQ(ps->ColorAt(0.5f), (Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(ps->SizeAt(0.25f), 1.5f);
    // Past the last key the curve holds its final value.
    EXPECT_FLOAT_EQ(ps->SizeAt(2), 3);
}

}  // namespace
}  // namespace ef::test
