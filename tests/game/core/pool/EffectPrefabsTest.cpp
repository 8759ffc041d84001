// The shipped effect prefabs: one per pooled kind, each a real particle effect that is over
// before its requester hands it back, so a reused copy always plays from the start.
#include "PoolFixture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace ef::game::test {
namespace {

struct EffectCase {
    PooledEffectKind kind;
    float returnedAfter;  // seconds, what the requesting code passes to DisableObjectWithTime
};

// Both pool tests below build their pool from this table with one copy per kind, so a kind missing
// here is tested by neither.
const EffectCase kEffects[] = {
    {PooledEffectKind::DeadFireVFX, 2},           {PooledEffectKind::DeadIceVFX, 2},
    {PooledEffectKind::StarReviveFireVFX, 2},     {PooledEffectKind::StarReviveIceVFX, 2},
    {PooledEffectKind::ChangeCharacterVFXRed, 1}, {PooledEffectKind::ChangeCharacterVFXBlue, 1},
    {PooledEffectKind::SmokeRuns, 0.4f},          {PooledEffectKind::RockFallBreak, 5},
};

// Counts the children's systems as well as the object's own, because the effect is over only when
// each of them is empty. The true argument takes in inactive objects too.
int LiveParticles(ef::GameObject& effect) {
    int n = 0;
    for (ef::ParticleSystem* ps : effect.GetComponentsInChildren<ef::ParticleSystem>(true))
        n += ps->particleCount();
    return n;
}

using gamepool_EffectPrefabs = PoolFixture;

TEST_F(gamepool_EffectPrefabs, EveryKindPlaysWhereItIsPutAndEndsBeforeItIsReturned) {
    std::vector<PoolingInfo> kinds;
    for (const EffectCase& c : kEffects) kinds.push_back(Kind(c.kind, 1));
    PoolingManager* pool = MakePool(kinds);
    rt->RunFrames(1);
    // A template that fails to load adds no copy to the list, so equal sizes mean that all eight
    // kinds loaded.
    ASSERT_EQ(pool->listVFXPool.size(), std::size(kEffects)) << "every prefab loads";

    for (const EffectCase& c : kEffects) {
        const std::string name = NameTemplatePoolName(c.kind);
        SCOPED_TRACE(name);
        // The second pass plays a copy that has already run out once, which shows that switching
        // it on again restarts its particles.
        for (int use = 0; use < 2; ++use) {
            ef::GameObject* fx = pool->GetVFX(c.kind);
            ASSERT_NE(fx, nullptr);
            fx->transform().SetPosition({7, 3, 0});
            pool->DisableObjectWithTime(fx, c.returnedAfter);
            rt->RunFrames(2);
            EXPECT_GT(LiveParticles(*fx), 0) << "use " << use << " shows particles";
            const float x = fx->GetComponent<ef::ParticleSystem>()->particles().front().position.x;
            EXPECT_NEAR(x, 7, 1.5f) << "particles start where the caller put the effect";
            // Stops one frame short of the return. For 0.4 s, the 2 frames above plus 21 here make
            // 23 of 24; the 6 frames that follow then pass the deadline.
            RunSeconds(c.returnedAfter - 0.05f);
            EXPECT_EQ(LiveParticles(*fx), 0) << "over before it goes back to the pool";
            RunSeconds(0.1f);
            EXPECT_FALSE(fx->activeSelf());
        }
        EXPECT_EQ(CountNamed(*pool, name), 1) << "the one copy served both uses";
    }
}

TEST_F(gamepool_EffectPrefabs, EveryParticleSpriteIsShippedArt) {
    std::vector<PoolingInfo> kinds;
    for (const EffectCase& c : kEffects) kinds.push_back(Kind(c.kind, 1));
    PoolingManager* pool = MakePool(kinds);
    rt->RunFrames(1);
    // The star is not a pool kind, so it is made directly from its template path and its systems
    // join the same list.
    ef::GameObject* star = PoolingManager::InstantiateTemplate("effects/EffectStar");
    ASSERT_NE(star, nullptr);
    std::vector<ef::ParticleSystem*> systems =
        star->GetComponentsInChildren<ef::ParticleSystem>(true);
    // These copies were never requested and are still inactive, so their systems are found only
    // because inactive objects are included.
    for (const auto& copy : pool->listVFXPool)
        for (ef::ParticleSystem* ps : copy.Get()->GetComponentsInChildren<ef::ParticleSystem>(true))
            systems.push_back(ps);
    ASSERT_GE(systems.size(), std::size(kEffects) + 1);
    for (ef::ParticleSystem* ps : systems) {
        SCOPED_TRACE(ps->gameObject().name);
        ASSERT_FALSE(ps->spriteName.empty());
        auto sprite = ef::SpriteLibrary::TryLoad(ps->spriteName);
        EXPECT_TRUE(sprite.ok()) << ps->spriteName << ": " << (sprite.ok() ? "" : sprite.error());
    }
}

TEST_F(gamepool_EffectPrefabs, ThePortraitStarEndsItself) {
    ef::GameObject* star = PoolingManager::InstantiateTemplate("effects/EffectStar");
    ASSERT_NE(star, nullptr);
    // The star destroys itself during the run, which would leave the raw pointer dangling. The Ref
    // reads as null instead.
    ef::Ref<ef::GameObject> ref(star);
    rt->RunFrames(2);
    EXPECT_GT(LiveParticles(*star), 0);
    RunSeconds(1.5f);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace ef::game::test
