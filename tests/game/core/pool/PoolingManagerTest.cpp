/*
 * Checks how the effect pool hands out, takes back and grows its copies. GetVFX looks for an
 * inactive copy with the kind's name and makes a new one if there is none; DisableObjectWithTime
 * or DisableAllObject makes a copy free again by switching it off. The tests therefore read a
 * copy's name and active flag as the pool's whole bookkeeping. Each test that asks for copies
 * first runs one frame, because the warm-up has not happened before that. The last tests cover
 * finding the pool and filling its fields from a scene file.
 */
#include "PoolFixture.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/time/Time.hpp"

namespace ef::game::test {
namespace {

using gamepool_Pooling = PoolFixture;

TEST_F(gamepool_Pooling, WarmUpMakesInactiveNamedCopiesUnderThePoolInListOrder) {
    // Counts of 2, 1 and 0 must give three copies: the kinds keep their list order, and a zero
    // count adds nothing.
    PoolingManager* pool =
        MakePool({Kind(PooledEffectKind::SmokeRuns, 2), Kind(PooledEffectKind::DeadFireVFX, 1),
                  Kind(PooledEffectKind::RockFallBreak, 0)});
    EXPECT_TRUE(pool->listVFXPool.empty()) << "the warm-up waits for the pool's Start";
    rt->RunFrames(1);

    ASSERT_EQ(pool->listVFXPool.size(), 3u);
    const std::vector<std::string> names = {"SmokeRuns", "SmokeRuns", "DeadFireVFX"};
    for (size_t i = 0; i < names.size(); ++i) {
        ef::GameObject* copy = pool->listVFXPool[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name, names[i]);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pool->transform());
    }
    // Counting the children as well as the list shows that the warm-up left no extra object under
    // the pool.
    EXPECT_EQ(pool->transform().childCount(), 3u);
}

TEST_F(gamepool_Pooling, TwoDeathsCloseTogetherGrowTheKindByOneCopy) {
    PoolingManager* pool =
        MakePool({Kind(PooledEffectKind::DeadFireVFX, 1), Kind(PooledEffectKind::DeadIceVFX, 1)});
    rt->RunFrames(1);
    ef::GameObject* warm = pool->listVFXPool[0].Get();

    ef::GameObject* first = pool->GetVFX(PooledEffectKind::DeadFireVFX);
    EXPECT_EQ(first, warm) << "the free warm copy is handed out first";
    EXPECT_TRUE(first->activeSelf());
    pool->DisableObjectWithTime(first, 2);
    // Only 0.5 s of the 2 s delay has passed, so the first copy is still out and the next request
    // finds none free.
    RunSeconds(0.5f);

    ef::GameObject* second = pool->GetVFX(PooledEffectKind::DeadFireVFX);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->name, "DeadFireVFX");
    EXPECT_EQ(second->transform().parent(), &pool->transform());
    // Two warm copies plus the one made on demand. The new copy joins the list, so it can be
    // reused later.
    EXPECT_EQ(pool->listVFXPool.size(), 3u);
    EXPECT_EQ(CountNamed(*pool, "DeadFireVFX"), 2);
    EXPECT_EQ(CountNamed(*pool, "DeadIceVFX"), 1) << "another kind's free copy is never taken";
}

TEST_F(gamepool_Pooling, ACopyComesBackAfterItsScaledTimeAndIsReusedWithoutGrowth) {
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::SmokeRuns, 1)});
    rt->RunFrames(1);
    ef::GameObject* smoke = pool->GetVFX(PooledEffectKind::SmokeRuns);
    pool->DisableObjectWithTime(smoke, 0.4f);

    // Paused (time scale 0) the puff stays out: pool delays run on scaled time.
    ef::Time::SetTimeScale(0);
    // These 60 frames are far longer than the 0.4 s delay, so a timer on unscaled time would
    // already have switched the copy off.
    RunSeconds(1);
    EXPECT_TRUE(smoke->activeSelf());
    ef::Time::SetTimeScale(1);
    // The delay resumes from where the pause held it: 0.3 s leaves the copy on, and 0.5 s in total
    // is past the 0.4 s.
    RunSeconds(0.3f);
    EXPECT_TRUE(smoke->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(smoke->activeSelf());

    EXPECT_EQ(pool->GetVFX(PooledEffectKind::SmokeRuns), smoke);
    EXPECT_EQ(pool->listVFXPool.size(), 1u);
}

TEST_F(gamepool_Pooling, AnEmptyPoolMakesTheFirstCopyOnRequest) {
    // A count of zero still registers the kind and its template, which is what lets GetVFX build a
    // copy later.
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::ChangeCharacterVFXRed, 0)});
    rt->RunFrames(1);
    ASSERT_TRUE(pool->listVFXPool.empty());
    ef::GameObject* flash = pool->GetVFX(PooledEffectKind::ChangeCharacterVFXRed);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(flash->name, "ChangeCharacterVFXRed");
    EXPECT_EQ(pool->listVFXPool.size(), 1u);
}

TEST_F(gamepool_Pooling, AKindWithoutInfoGivesNothingAndCreatesNothing) {
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::SmokeRuns, 1)});
    rt->RunFrames(1);
    // This kind has no entry at all, unlike one with a zero count, so there is no template to
    // build from and callers must expect null.
    EXPECT_EQ(pool->GetVFX(PooledEffectKind::RockFallBreak), nullptr);
    EXPECT_EQ(pool->listVFXPool.size(), 1u);
    EXPECT_EQ(pool->transform().childCount(), 1u);
}

TEST_F(gamepool_Pooling, ARenamedCopyLeavesReuse) {
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::SmokeRuns, 1)});
    rt->RunFrames(1);
    // The copy is inactive and would be free, but reuse goes by name. It stays in the list, which
    // is why the size becomes 2.
    pool->listVFXPool[0].Get()->name = "Borrowed";
    ef::GameObject* smoke = pool->GetVFX(PooledEffectKind::SmokeRuns);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->name, "SmokeRuns");
    EXPECT_EQ(pool->listVFXPool.size(), 2u);
}

TEST_F(gamepool_Pooling, ABrokenTemplateGivesNothingWithAWarning) {
    PoolingInfo broken = Kind(PooledEffectKind::SmokeRuns, 2);
    broken.templatePrefab = "effects/NoSuchEffect";
    PoolingManager* pool = MakePool({broken});
    rt->RunFrames(1);
    // Neither of the two failed warm-up copies leaves a null entry behind in the list.
    EXPECT_TRUE(pool->listVFXPool.empty());
    EXPECT_EQ(pool->GetVFX(PooledEffectKind::SmokeRuns), nullptr);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "effects/NoSuchEffect"));
}

TEST_F(gamepool_Pooling, PendingDeactivationsEndWithThePool) {
    // Two copies are needed because the first stays active throughout, so the later request has to
    // get the other one.
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::DeadIceVFX, 2)});
    rt->RunFrames(1);
    ef::GameObject* a = pool->GetVFX(PooledEffectKind::DeadIceVFX);
    pool->DisableObjectWithTime(a, 1);

    // Disabling only the component cancels what it had pending.
    pool->SetEnabled(false);
    RunSeconds(1.5f);
    EXPECT_TRUE(a->activeSelf());
    pool->SetEnabled(true);

    // A destroyed target is skipped without harm.
    ef::GameObject* b = pool->GetVFX(PooledEffectKind::DeadIceVFX);
    pool->DisableObjectWithTime(b, 0.5f);
    ef::GameObject::Destroy(b);
    // Runs past the 0.5 s delay, so the timer comes due when its target is already gone.
    RunSeconds(1);
    // Enabling the component again does not bring back the cancelled timer, so the first copy is
    // still on.
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(gamepool_Pooling, DisableAllObjectStopsTimersAndFreesEveryCopy) {
    PoolingManager* pool = MakePool({Kind(PooledEffectKind::StarReviveFireVFX, 1),
                                     Kind(PooledEffectKind::StarReviveIceVFX, 1)});
    rt->RunFrames(1);
    ef::GameObject* fire = pool->GetVFX(PooledEffectKind::StarReviveFireVFX);
    ef::GameObject* ice = pool->GetVFX(PooledEffectKind::StarReviveIceVFX);
    pool->DisableObjectWithTime(fire, 2);
    // Only the fire copy has a timer. The ice copy shows that active copies without one are
    // switched off as well.
    pool->DisableAllObject();
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(ice->activeSelf());

    // The cancelled timer must not switch off the copy's next use.
    EXPECT_EQ(pool->GetVFX(PooledEffectKind::StarReviveFireVFX), fire);
    // Longer than the original 2 s, so a timer that survived the call would have fired by now.
    RunSeconds(2.5f);
    EXPECT_TRUE(fire->activeSelf());
}

TEST_F(gamepool_Pooling, FindAnswersNothingWithoutCreatingAPool) {
    EXPECT_EQ(PoolingManager::Find(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<PoolingManager>(true), nullptr);
    EXPECT_FALSE(logs.Contains(ef::log::Level::Error, "PoolingManageris nothing"));
    PoolingManager* pool = MakePool({});
    // No frame has run yet, so the pool can be found before its Start.
    EXPECT_EQ(PoolingManager::Find(), pool);
}

TEST_F(gamepool_Pooling, LayoutSetsKindsTemplatesAndTheAlphabet) {
    // The layout stores the kind as a number, and 6 has to read back as SmokeRuns. Renumbering the
    // enum would change what existing layouts mean.
    const char* json = R"({ "objects": [ { "name": "PoolingManager", "components": [
        { "type": "PoolingManager", "fields": {
            "vfxPoolingInfo": [
              { "name": "SmokeRuns", "nameTemplate": 6, "template": "effects/SmokeRuns",
                "countStartSpawn": 3 } ],
            "heartFakeTemplate": "effects/EffectStar",
            "alphabetSprite": [
              { "letter": "A", "letterSpriteGreen": "art/letters/A_green",
                "letterSpriteGray": "art/letters/A_gray" },
              { "letter": "A", "letterSpriteGreen": "second", "letterSpriteGray": "second" },
              { "letter": "火", "letterSpriteGreen": "art/letters/huo", "letterSpriteGray": "" },
              { "letter": "AB", "letterSpriteGreen": "bad", "letterSpriteGray": "bad" } ] } } ] } ] })";
    ef::SceneFileOptions options;
    ASSERT_TRUE(ef::LoadSceneJson(json, "pool.scene.json", scene(), options).ok());
    PoolingManager* pool = PoolingManager::Find();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->vfxPoolingInfo.size(), 1u);
    EXPECT_EQ(pool->vfxPoolingInfo[0].nameTemplate, PooledEffectKind::SmokeRuns);
    EXPECT_EQ(pool->heartFakeTemplate, "effects/EffectStar");

    ASSERT_NE(pool->FindAlphabetSprite(u'A'), nullptr);
    EXPECT_EQ(pool->FindAlphabetSprite(u'A')->letterSpriteGreen, "art/letters/A_green")
        << "the first matching entry wins";
    // This letter takes three bytes in UTF-8 but a single char16_t, so an entry's length must not
    // be judged by its bytes.
    ASSERT_NE(pool->FindAlphabetSprite(u'火'), nullptr);
    EXPECT_EQ(pool->FindAlphabetSprite(u'火')->letterSpriteGreen, "art/letters/huo");
    // The two-letter entry "AB" is dropped with a warning and is not filed under its second
    // letter, while the rest of the layout still loads.
    EXPECT_EQ(pool->FindAlphabetSprite(u'B'), nullptr);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "\"AB\""));

    rt->RunFrames(1);
    EXPECT_EQ(CountNamed(*pool, "SmokeRuns"), 3);

    ef::GameObject* heart = PoolingManager::InstantiateTemplate(pool->heartFakeTemplate);
    ASSERT_NE(heart, nullptr);
    // Unlike the pool's own copies, an object made through InstantiateTemplate has no parent, so
    // placing it is up to the caller.
    EXPECT_EQ(heart->transform().parent(), nullptr);
}

}  // namespace
}  // namespace ef::game::test
