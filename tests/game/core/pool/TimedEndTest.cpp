/*
 * Checks the two components that end an object after a delay. DelayDespawnVFX switches its object
 * off and counts afresh at each enable, so the object can be used again; DestroyMe removes its
 * object for good. Both wait on scaled time, so a paused level holds them.
 */
#include "PoolFixture.hpp"
#include "engine/time/Time.hpp"
#include "game/core/pool/DelayDespawnVFX.hpp"
#include "game/core/pool/DestroyMe.hpp"

namespace ef::game::test {
namespace {

using gamepool_TimedEnd = PoolFixture;

TEST_F(gamepool_TimedEnd, DelayDespawVFXSwitchesOffAfterEachEnable) {
    ef::GameObject* fx = scene().CreateGameObject("Burst");
    auto* despawn = fx->AddComponent<DelayDespawnVFX>();
    EXPECT_FLOAT_EQ(despawn->timeDelay, 3);
    // Switched off before the delay is changed, so that the next enable starts a countdown of 1 s
    // and not of the default 3 s.
    fx->SetActive(false);
    despawn->timeDelay = 1;

    fx->SetActive(true);
    RunSeconds(0.9f);
    EXPECT_TRUE(fx->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(fx->activeSelf());

    // Switched off early and on again: the new countdown starts from the new enable.
    fx->SetActive(true);
    RunSeconds(0.6f);
    fx->SetActive(false);
    fx->SetActive(true);
    // Now 1.2 s after the first enable but 0.6 s after the second, so a countdown left over from
    // the first would show here.
    RunSeconds(0.6f);
    EXPECT_TRUE(fx->activeSelf());
    RunSeconds(0.5f);
    EXPECT_FALSE(fx->activeSelf());

    // Re-enabling the component alone does not leave a second, earlier countdown behind.
    fx->SetActive(true);
    RunSeconds(0.5f);
    despawn->SetEnabled(false);
    despawn->SetEnabled(true);
    // 1.2 s since the object was switched on, but only 0.7 s since the component was.
    RunSeconds(0.7f);
    EXPECT_TRUE(fx->activeSelf());
    RunSeconds(0.4f);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(gamepool_TimedEnd, DelayDespawVFXWaitsOnScaledTime) {
    ef::GameObject* fx = scene().CreateGameObject("Burst");
    fx->SetActive(false);
    fx->AddComponent<DelayDespawnVFX>()->timeDelay = 0.5f;
    fx->SetActive(true);
    ef::Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_TRUE(fx->activeSelf());
    ef::Time::SetTimeScale(1);
    RunSeconds(0.6f);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(gamepool_TimedEnd, DestroyMeEndsItsObjectAliveTimeAfterItsFirstFrame) {
    ef::GameObject* star = scene().CreateGameObject("Star");
    star->AddComponent<DestroyMe>()->aliveTime = 1.2f;
    ef::Ref<ef::GameObject> ref(star);
    RunSeconds(1.1f);
    EXPECT_NE(ref.Get(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(gamepool_TimedEnd, DestroyMeOnAPausedLevelWaits) {
    ef::GameObject* star = scene().CreateGameObject("Star");
    star->AddComponent<DestroyMe>()->aliveTime = 0.5f;
    ef::Ref<ef::GameObject> ref(star);
    ef::Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_NE(ref.Get(), nullptr);
    ef::Time::SetTimeScale(1);
    RunSeconds(0.6f);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(gamepool_TimedEnd, pDieDestroysAtTheEndOfTheFrame) {
    ef::GameObject* star = scene().CreateGameObject("Star");
    auto* me = star->AddComponent<DestroyMe>();
    // Far longer than the test runs, so only pDie can be what removes the star.
    me->aliveTime = 100;
    ef::Ref<ef::GameObject> ref(star);
    rt->RunFrames(1);
    me->pDie();
    rt->RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace ef::game::test
