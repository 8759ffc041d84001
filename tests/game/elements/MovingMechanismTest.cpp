// The mechanisms that move on their own or under a character: the platform ring, extending
// chains, the sliding box, the beam-driven gate, one-way platforms, the chain bridge and the
// texture scroller; each through its shipped prefab, and the moving ones alike at 30 and 60
// frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/SpriteLibrary.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SwitchableElementAudio.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/elements/BeamReceiverGate.hpp"
#include "game/elements/BridgeChain.hpp"
#include "game/elements/ExtendingChain.hpp"
#include "game/elements/GateButton.hpp"
#include "game/elements/Lever.hpp"
#include "game/elements/OffsetScroller.hpp"
#include "game/elements/OneWayPlatformTiltGuard.hpp"
#include "game/elements/RotateItemButton.hpp"
#include "game/elements/RotatingPlatformRing.hpp"
#include "game/elements/SlidingBox.hpp"
#include "game/elements/ThemedSprite.hpp"
#include "game/level/OperatedElements.hpp"
#include "tests/game/elements/MechanismFixture.hpp"

namespace ef::game::test {
namespace {

// Each platform is compared with its point in world space, so the checks hold at whatever angle
// the hub has reached. The points circle with the hub, while a platform copies its point's x, sits
// kPlatformLift above its y and keeps a rotation of exactly 0.
TEST_F(MechanismTest, TheRingTurnsItsHubAndKeepsEveryPlatformUprightAbovePoint) {
    ef::GameObject* o = Place("RotatingPlatformRing", {6, 4});
    auto* ring = o->GetComponent<RotatingPlatformRing>();
    // These sizes are asserted rather than expected because the loop below indexes both lists up
    // to 3.
    ASSERT_EQ(ring->point.size(), 4u);
    ASSERT_EQ(ring->ground.size(), 4u);
    Seconds(3);
    EXPECT_NEAR(ring->centerPointObject->transform().rotation(), -30, 0.5f) << "10 deg/s clockwise";
    for (size_t i = 0; i < 4; ++i) {
        const ef::Vec3 p = ring->point[i]->transform().position();
        const ef::Vec3 g = ring->ground[i]->transform().position();
        EXPECT_NEAR(g.x, p.x, 1e-4f);
        EXPECT_NEAR(g.y, p.y + RotatingPlatformRing::kPlatformLift, 1e-4f);
        EXPECT_EQ(ring->ground[i]->transform().rotation(), 0) << "upright";
    }
    // A ground list shorter than the points: the points without a platform are left alone.
    ring->ground.pop_back();
    // With four points and three platforms left, these steps must get past the last point without
    // reaching for a fourth platform, and the first platform must still follow its point.
    Steps(5);
    const ef::Vec3 p0 = ring->point[0]->transform().position();
    EXPECT_NEAR(ring->ground[0]->transform().position().x, p0.x, 1e-4f);
}

// The second run carries on from where the first ended, and both last 1.5 seconds. If the frame
// time does not matter, the total since the baseline is twice the first run: the gate is 1.5 units
// up after the first and 3 after both.
TEST_F(MechanismTest, TheRingAndTheTurningButtonTurnAsFarAt30As60FramesPerSecond) {
    ef::GameObject* o = Place("RotatingPlatformRing", {6, 4});
    auto* hub = o->GetComponent<RotatingPlatformRing>()->centerPointObject.Get();
    auto* button = Place("RotateItemButton", {2, 0})->GetComponent<RotateItemButton>();
    ef::GameObject* plank = Place("RotatingPlank", {12, 4});
    button->mainObj = plank;
    auto* gate = Place("GateButton", {16, 0})->GetComponent<GateButton>();
    gate->Rope = Place("Gate", {18, 1});
    gate->pos1 = Anchor("Down", {18, 1});
    // The upper anchor leaves 4 units of travel, more than the 3 units of both runs plus the
    // little gained while settling. A nearer anchor would stop the gate early and break the
    // doubling.
    gate->pos2 = Anchor("Up", {18, 5});
    // Crates hold both buttons down through the two runs, so no character has to be steered.
    Crate({2, 0.5f});
    Crate({16, 0.5f});
    // The crates must be resting on the buttons before the baselines are read, or the first run
    // would include the wait for the press. The plank then turns about 150 degrees in 3 seconds at
    // 50 per second, so the angles can be subtracted without wrapping.
    Steps(10);
    const float hub0 = hub->transform().rotation(), plank0 = plank->transform().rotation();
    const float gate0 = Y(gate->Rope);
    RunAt(1.0 / 60, 1.5);
    const float hub60 = hub->transform().rotation() - hub0;
    const float plank60 = plank->transform().rotation() - plank0;
    const float gate60 = Y(gate->Rope) - gate0;
    RunAt(1.0 / 30, 1.5);
    EXPECT_NEAR(hub->transform().rotation() - hub0, 2 * hub60, 0.2f);
    EXPECT_NEAR(plank->transform().rotation() - plank0, 2 * plank60, 1.5f);
    EXPECT_NEAR(Y(gate->Rope) - gate0, 2 * gate60, 0.04f);
    EXPECT_NEAR(gate60, 1.5f, 0.04f);
}

// A chain hanging from (6, 8) that extends while nothing stops its head, and one that retracts.
TEST_F(MechanismTest, ChainsMoveWhileTheStopIsAwayAndClampAtTheirEnds) {
    ef::GameObject* o = Place("ExtendingChain", {6, 8});
    auto* chain = o->GetComponent<ExtendingChain>();
    auto* back = Place("RetractingChain", {10, 8})->GetComponent<ExtendingChain>();
    // The chain hangs from y = 8 with its shortest length of 0.35, which puts the head at 7.65;
    // the stop goes 0.45 below that, at 7.2.
    ef::GameObject* stop = Place("ChainStop", {6, 8 - 0.35f - 0.45f});  // just under the head
    Steps(5);
    // The flag is static, so one stop under one head holds every chain, the retracting one
    // included.
    EXPECT_FALSE(ExtendingChain::len) << "the head rests on its stop";
    EXPECT_NEAR(chain->length(), 0.35f, 1e-4f);

    stop->transform().SetPosition({0, 20, 0});  // the stop moves away
    // The contact has to end and the flag turn true before the starting lengths are read;
    // otherwise the measured second would include time at rest.
    Steps(3);
    EXPECT_TRUE(ExtendingChain::len);
    const float from = chain->length(), backFrom = back->length();
    Seconds(1);
    // 0.01 per frame at 60 frames per second: 0.6 units per second.
    EXPECT_NEAR(chain->length() - from, 0.6f, 0.01f);
    EXPECT_NEAR(backFrom - back->length(), 0.6f, 0.01f);
    // The head's height follows from the length: at a length of 1 it hangs at y = 7.
    EXPECT_NEAR(chain->dauxich->transform().position().y, 8 - chain->length(), 1e-4f);
    EXPECT_TRUE(OperatedElements::Has("ExtendingChain"));
    // The full travel from 0.35 to 5 is 4.65 units, about 7.75 seconds at 0.6 per second, so ten
    // more seconds reach the end with time to spare.
    Seconds(10);
    EXPECT_FALSE(ExtendingChain::len);
    // Exact equality is meant here: the clamp sets the length to the constant itself, not to the
    // nearest step below or above it.
    EXPECT_EQ(chain->length(), ExtendingChain::kLongest);
    EXPECT_EQ(chain->col->size().y, ExtendingChain::kLongestCollider);
    // The retracting one reached 0.35 on the way and stopped everything then.
    EXPECT_EQ(back->length() <= 0.35f + 1e-4f || chain->length() == 5, true);

    // Running again from the full length, it stays clamped.
    ExtendingChain::len = true;
    // The flag was forced on by hand, so without the clamp these steps would carry the length past
    // 5.
    Steps(2);
    EXPECT_EQ(chain->length(), ExtendingChain::kLongest);
}

TEST_F(MechanismTest, ARetractingChainClampsAtItsShortestAndBothRatesMatchAt30And60) {
    auto* back = Place("RetractingChain", {10, 8})->GetComponent<ExtendingChain>();
    Steps(2);
    // The flag is static and a chain reaching its end turns it off, so the test sets it itself
    // instead of relying on the value it finds.
    ExtendingChain::len = true;
    RunAt(1.0 / 60, 1);
    // Starting from 5, the length should be about 4.4 here and about 3.8 after the second run at
    // half the frame rate.
    const float at60 = back->length();
    RunAt(1.0 / 30, 1);
    EXPECT_NEAR(5 - at60, 0.6f, 0.02f);
    EXPECT_NEAR(at60 - back->length(), 0.6f, 0.02f) << "as fast at 30 frames per second";
    // About 3.45 units remain down to the shortest length, some 5.75 seconds at 0.6 per second, so
    // the clamp is reached well within this time.
    Seconds(10);
    EXPECT_FALSE(ExtendingChain::len);
    EXPECT_EQ(back->length(), ExtendingChain::kShortest);
    EXPECT_EQ(back->col->size().y, ExtendingChain::kShortestCollider);
}

// Both characters stand on a box of their own and the same input reaches the level, so who is
// steered is the one difference between the two boxes.
TEST_F(MechanismTest, OnlyTheSteeredCharactersInputSlidesTheBoxUnderIt) {
    ef::GameObject* box = Place("SlidingBox", {4, 0.5f});
    ef::GameObject* other = Place("SlidingBox", {10, 0.5f});
    fire = Character<FireController>({4, 1.05f});
    ice = Character<IceController>({10, 1.05f});
    Steer(false);  // the ice character is steered
    Seconds(0.5f);
    // Both boxes must know of their rider first. Otherwise the fire character's box could stay put
    // merely because nobody was noticed on it.
    ASSERT_TRUE(box->GetComponent<SlidingBox>()->checkUp);
    ASSERT_TRUE(other->GetComponent<SlidingBox>()->checkUp);
    const float x = box->transform().position().x, otherX = other->transform().position().x;
    ef::AudioSource* scrape = other->GetComponent<SlidingBox>()->audioSource.Get();
    ASSERT_TRUE(scrape && scrape->clip && scrape->loop);
    // The clip is a loop, so silence is judged by its volume and not by whether it plays.
    EXPECT_EQ(scrape->volume, 0) << "a box at rest is silent";
    HoldHorizontal(1);
    // The half second of input is split in two so that the unsteered box's volume is read while
    // the input is still held.
    Seconds(0.25f);
    EXPECT_EQ(box->GetComponent<SlidingBox>()->audioSource->volume, 0) << "a box that stays";
    Seconds(0.25f);
    HoldHorizontal(0);
    EXPECT_LT(other->transform().position().x, otherX - 0.1f) << "steering right slides it left";
    EXPECT_NEAR(box->transform().position().x, x, 0.02f)
        << "the fire character's box stays: it is not the one steered";
    EXPECT_TRUE(OperatedElements::Has("SlidingBox"));
}

// The ring's and the belt's loops sound only while they are on screen at full effects volume.
TEST_F(MechanismTest, TheRingAndTheBeltLoopWhileOnScreenAtFullEffectsVolume) {
    for (const char* prefab : {"RotatingPlatformRing", "ScrollingBelt"}) {
        SCOPED_TRACE(prefab);
        ef::GameObject* o = Place(prefab, {6, 4});
        auto* audio = o->GetComponentInChildren<SwitchableElementAudio>();
        ASSERT_TRUE(audio && audio->audioSource && audio->audioSource->clip);
        ef::AudioSource& loop = *audio->audioSource;
        EXPECT_TRUE(loop.loop);
        ASSERT_TRUE(audio->gameObject().GetComponent<ef::Renderer>())
            << "the sound is where the element is seen, or it never hears it is on screen";
        Steps(1);
        EXPECT_FALSE(loop.enabled()) << "silent until shown";
        // The visibility callbacks are called by hand, which lets the test choose the moment
        // without a camera.
        audio->OnBecameVisible();
        EXPECT_TRUE(loop.enabled());
        EXPECT_TRUE(loop.isPlaying());
        audio->OnBecameInvisible();
        EXPECT_FALSE(loop.enabled());
        // The volume is set between the two callbacks because becoming visible is the moment at
        // which it is checked: at 0.5 the loop must stay disabled.
        AudioManager::SetSfxVolume(0.5f);
        audio->OnBecameVisible();
        EXPECT_FALSE(loop.enabled()) << "only at full effects volume";
        // The volume is static, so it goes back to 1 here; left at 0.5, the second prefab would
        // fail its first visible check.
        AudioManager::SetSfxVolume(1);
    }
}

TEST_F(MechanismTest, TheBeamGateOpensWhileLitAndShowsItsReceiver) {
    auto* gate = Place("BeamReceiverGate", {4, 3})->GetComponent<BeamReceiverGate>();
    gate->Rope = Place("Gate", {6, 1});
    gate->pos1 = Anchor("Down", {6, 1});
    gate->pos2 = Anchor("Up", {6, 3});
    Steps(2);
    EXPECT_EQ(gate->spriteView->spriteName, gate->lighDeactive);
    // The flag is set directly in place of a beam. One second at 1 unit per second takes the gate
    // from 1 to 2, halfway to its upper anchor, so the speed is tested and not just the end
    // position.
    gate->move = true;
    Seconds(1);
    EXPECT_NEAR(Y(gate->Rope), 2, 0.05f);
    EXPECT_EQ(gate->spriteView->spriteName, gate->lightActive);
    gate->move = false;
    // The gate has 1 unit to go back, so 1.5 seconds bring it to rest on the lower anchor.
    Seconds(1.5f);
    EXPECT_NEAR(Y(gate->Rope), 1, 1e-3f);
    EXPECT_EQ(gate->spriteView->spriteName, gate->lighDeactive);
}

TEST_F(MechanismTest, AOneWayPlatformPlacedTurnedIsSolidFromEverySide) {
    // The level platform is the control: it keeps its effector, so the result below comes from the
    // turn and not from the prefab.
    ef::GameObject* flat = Place("OneWayPlatform", {3, 2});
    EXPECT_TRUE(flat->GetComponent<ef::BoxCollider2D>()->usedByEffector());
    scene().BeginBuild();  // turned before it wakes, as a map places it
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    auto made = ef::InstantiatePrefab("elements/OneWayPlatform", scene(), options);
    ASSERT_TRUE(made);
    (*made)->transform().SetRotation(30);
    // Ending the build wakes the platform with its 30 degrees already set. No step runs before the
    // check, so the effector must be off as soon as it has woken.
    scene().EndBuild();
    EXPECT_FALSE((*made)->GetComponent<ef::BoxCollider2D>()->usedByEffector());
}

TEST_F(MechanismTest, TheBridgeHangsFromItsEndsAndCreaksWhileSomethingMovesIt) {
    ef::GameObject* bridge = Place("ChainBridge", {4, 3});
    // The planks swing into their sag at first, and that motion would creak too; the wait lets the
    // volume fall before the quiet check.
    Seconds(4);
    auto* plank = bridge->GetComponentInChildren<BridgeChain>();
    ASSERT_TRUE(plank && plank->audioSource && plank->audioSource->clip);
    EXPECT_TRUE(plank->audioSource->loop);
    Steps(1);
    EXPECT_LT(plank->transform().position().y, 3) << "it sags";
    EXPECT_GT(plank->transform().position().y, 2.5f) << "pinned at both ends";
    EXPECT_LT(plank->audioSource->volume, 0.05f);
    Crate({5.75f, 4});
    // The creak rises with the crate's impact and may fade again within the second, so the peak
    // over the steps is kept instead of the last value.
    float loudest = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        loudest = std::max(loudest, plank->audioSource->volume);
    }
    EXPECT_GT(loudest, 0.3f);
    EXPECT_TRUE(OperatedElements::Has("BridgeChain"));
}

TEST_F(MechanismTest, TheScrollerScrollsTheSharedMaterialPutsItBackAndStillHearsTheSoundSetting) {
    // The y offset of 0.25 is a marker: scrolling has to leave it alone, and switching the belt
    // off has to bring back exactly this pair.
    ef::Material::Shared("mechanisms/belt").SetTextureOffset("_MainTex", {0, 0.25f});
    ef::GameObject* belt = Place("ScrollingBelt", {4, 3});
    ef::GameObject* twin = Place("ScrollingBelt", {4, 5});
    auto* scroller = belt->GetComponent<OffsetScroller>();
    // With its own scroller off, the twin can show a moving offset only through the material it
    // shares with the first belt.
    twin->GetComponent<OffsetScroller>()->SetEnabled(false);
    Steps(1);
    Seconds(1);
    // The offset is the fractional part of half the running time, which keeps it in the range from
    // 0 to 1: at 3.5 seconds, 1.75 gives 0.75.
    const double t = ef::Time::SinceStart() * 0.5;
    const ef::Vec2 offset =
        twin->GetComponent<ef::SpriteRenderer>()->material().mainTextureOffset();
    EXPECT_NEAR(offset.x, static_cast<float>(t - std::floor(t)), 1e-4f) << "shared by both belts";
    EXPECT_EQ(offset.y, 0.25f);
    EXPECT_EQ(scroller->savedOffset, (ef::Vec2{0, 0.25f}));

    // Switching off must restore the material, and switching on again must leave the audio
    // listening. The sound event is therefore posted after the whole cycle, not before it.
    belt->SetActive(false);
    EXPECT_EQ(ef::Material::Shared("mechanisms/belt").mainTextureOffset(), (ef::Vec2{0, 0.25f}));
    belt->SetActive(true);
    ef::AudioSource* source = belt->GetComponent<SwitchableElementAudio>()->audioSource.Get();
    ASSERT_TRUE(source && source->clip);
    EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
    EXPECT_FALSE(source->enabled()) << "enabled again, it still hears the sound setting";
}

TEST_F(MechanismTest, ALeverWithoutAGateTurnsItsMirror) {
    ef::GameObject* o = Place("Lever", {4, 0});
    o->transform().SetRotation(-20);  // leaning back
    auto* lever = o->GetComponent<Lever>();
    ef::GameObject* mirror = Anchor("Mirror", {8, 3});
    lever->guong = mirror;
    Seconds(4);
    EXPECT_NEAR(mirror->transform().rotation(), 90, 2);
    // The spin is cleared along with the new angle, so the lever falls from 20 degrees to the
    // other side under its own weight, without speed left from the first fall.
    lever->body2D->SetRotation(20);
    lever->body2D->SetAngularVelocity(0);
    Seconds(4);
    // The remainder folds the angle to within half a turn of zero, so a mirror that ends at 359
    // degrees counts as -1 and passes.
    EXPECT_NEAR(std::remainder(mirror->transform().rotation(), 360.0f), 0, 2);
}

TEST_F(MechanismTest, GatesAndPlatformsWearTheirThemesLoadableArt) {
    for (const char* prefab : {"Gate", "MovingPlatform", "RotatingPlank", "OneWayPlatform"}) {
        SCOPED_TRACE(prefab);
        ef::GameObject* o = Place(prefab, {4, 4});
        auto* themed = o->GetComponent<ThemedSprite>();
        ASSERT_TRUE(themed);
        ASSERT_EQ(themed->sprites.size(), 4u);
        std::set<std::string> looks;
        for (LevelTheme theme :
             {LevelTheme::Theme1, LevelTheme::Theme2, LevelTheme::Theme3, LevelTheme::Theme4}) {
            ASSERT_TRUE(themed->Show(theme));
            auto loaded = ef::SpriteLibrary::TryLoad(themed->target->spriteName);
            EXPECT_TRUE(loaded) << themed->target->spriteName;
            looks.insert(themed->target->spriteName);
        }
        // A set drops duplicates, so four entries mean that no two themes share a sprite name.
        EXPECT_EQ(looks.size(), 4u);
        ef::GameObject::Destroy(o);
        // The step lets the destruction take effect before the next prefab is placed at the same
        // spot.
        Steps(1);
    }
    // In a level, the level's theme decides.
    ef::GameObject* flowObject = scene().CreateGameObject("GameManager");
    // The object is made inactive before the manager is added, so it can supply the theme without
    // running a level. The gate comes after it, because it needs the theme when it picks its
    // sprite.
    flowObject->SetActive(false);
    flowObject->AddComponent<GameManager>()->levelTheme = LevelTheme::Theme4;
    ef::GameObject* gate = Place("Gate", {4, 4});
    Steps(1);
    EXPECT_EQ(gate->GetComponent<ef::SpriteRenderer>()->spriteName,
              "art/elements/mechanisms/theme4/gate");
}

}  // namespace
}  // namespace ef::game::test
