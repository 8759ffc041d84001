// Coins through real physics triggers: touched by a character, or drawn in by a magnet's pull
// zone and collected on arrival; the collect animation removes them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "game/GameCoreServices.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/CoinItem.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

using PickupCoinTest = PickupFixture;

TEST_F(PickupCoinTest, TouchedCoinIsCollectedOnceAndRemovedByItsAnimation) {
    ef::GameObject* coin = Place("Coin", {3, 0.5f});
    ASSERT_TRUE(coin);
    auto* item = coin->GetComponent<CoinItem>();
    ASSERT_TRUE(item->animator);
    ASSERT_TRUE(item->animator->HasState(CoinItem::kCollectState));
    const ef::Ref<ef::GameObject> alive(coin);
    ef::GameObject* fire = Body(true, {0, 0});
    ef::GameObject* ice = Body(false, {6, 0});
    Steps(2);
    EXPECT_EQ(Collected(), 0);

    // Both characters reach the coin in the same step.
    MoveTo(fire, {3, 0});
    MoveTo(ice, {3, 0});
    Steps(2);
    EXPECT_EQ(Collected(), GameConfig::coinValue) << "one coin";
    EXPECT_EQ(Count("Diamon"), 1);
    EXPECT_EQ(logs.Count("haptic: MediumImpact"), 1);
    EXPECT_TRUE(alive) << "the collect animation plays first";
    EXPECT_EQ(item->animator->GetCurrentStateInfo().name, CoinItem::kCollectState);

    // Leaving and coming back during the animation takes nothing more.
    MoveTo(fire, {0, 0});
    Steps(2);
    MoveTo(fire, {3, 0});
    Seconds(0.6f);
    EXPECT_FALSE(alive) << "the end of coinCollect removes the coin";
    EXPECT_EQ(Collected(), GameConfig::coinValue) << "one coin";
}

TEST_F(PickupCoinTest, TwoCoinsTouchedInOneFrameGiveTwoCollectsAndOneSound) {
    // The real audio manager behind the game's CoreServices, with its de-duplication window.
    ef::AudioOutput::Open(/*silent=*/true);
    ef::AudioSystem audio;
    rt->AddSystem(&audio);
    AudioManager::mixBuffer.clear();
    ef::GameObject* speaker = scene().CreateGameObject("AudioManager");
    speaker->AddComponent<ef::AudioSource>();
    AudioManager* manager = speaker->AddComponent<AudioManager>();
    manager->sounds.push_back({"Diamon", {ef::AudioClip::Silent("Diamon", 1.0f)}});
    GameCoreServices gameServices;
    const ScopedCoreServices usingGameServices(gameServices);

    Place("Coin", {2.9f, 0.4f});
    Place("Coin", {3.1f, 0.6f});
    ef::GameObject* fire = Body(true, {0, 0});
    Steps(2);
    MoveTo(fire, {3, 0});
    Steps(1);
    EXPECT_EQ(Collected(), 200) << "two coins";
    ASSERT_TRUE(manager->sfx);
    EXPECT_EQ(manager->sfx->oneShotCount(), 1);

    rt->RemoveSystem(&audio);
    AudioManager::mixBuffer.clear();
}

TEST_F(PickupCoinTest, MagnetDrawnCoinFliesInAndIsCollectedOnlyOnArrival) {
    ef::GameObject* fire = Body(true, {0, 0}, /*magnetRadius=*/3);
    ef::GameObject* coin = Place("Coin", {2.6f, 1.5f});
    auto* item = coin->GetComponent<CoinItem>();
    const ef::Ref<ef::GameObject> alive(coin);
    auto* capsule = fire->GetComponent<ef::CapsuleCollider2D>();
    auto* trigger = coin->GetComponent<ef::Collider2D>();

    Steps(1);
    ASSERT_TRUE(item->isMove) << "the pull zone reached the coin";
    EXPECT_EQ(item->targetMove.Get(), fire) << "the zone's parent is what the coin flies to";

    const ef::Vec3 aim = fire->transform().position() + item->offset;
    ef::Vec3 last = coin->transform().position();
    bool touchedOnTheWay = false;
    int frames = 0;
    while (item->isMove && frames < 100) {
        Steps(1);
        ++frames;
        const ef::Vec3 now = coin->transform().position();
        EXPECT_LE(ef::Vec3::Distance(now, last), CoinItem::kMagnetStep + 1e-5f);
        last = now;
        if (item->isMove && trigger->IsTouching(*capsule)) {
            touchedOnTheWay = true;
            EXPECT_EQ(Collected(), 0) << "a coin in flight is not collected by a touch";
        }
    }
    EXPECT_TRUE(touchedOnTheWay) << "the coin overlapped the character before it arrived";
    EXPECT_LT(ef::Vec3::Distance(coin->transform().position(), aim), CoinItem::kArriveDistance);
    EXPECT_EQ(Collected(), 100) << "one coin";
    EXPECT_EQ(Count("Diamon"), 1);
    // At 0.15 a frame the ~2.9 units take about 20 frames, whatever the frame time.
    EXPECT_NEAR(frames, 20, 2);
    Seconds(0.6f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Collected(), GameConfig::coinValue) << "one coin";
}

TEST_F(PickupCoinTest, CoinFollowsItsCharacterAndIsNeverTakenByASecondMagnet) {
    ef::GameObject* fire = Body(true, {0, 0}, 3);
    ef::GameObject* coin = Place("Coin", {2.5f, 0.2f});
    auto* item = coin->GetComponent<CoinItem>();
    Steps(1);
    ASSERT_EQ(item->targetMove.Get(), fire);
    // The ice character's zone passes over the coin in flight: the coin keeps its target.
    Body(false, {2, 0}, 3);
    Steps(3);
    EXPECT_EQ(item->targetMove.Get(), fire);
    // The fire character runs off; the coin follows it there.
    MoveTo(fire, {-4, 0});
    for (int i = 0; i < 100 && item->isMove; ++i) Steps(1);
    EXPECT_EQ(Collected(), GameConfig::coinValue) << "one coin";
    EXPECT_LT(ef::Vec3::Distance(coin->transform().position(), ef::Vec3{-4, 0.2f, 0}), 0.1f);
}

}  // namespace
}  // namespace ef::game::test
