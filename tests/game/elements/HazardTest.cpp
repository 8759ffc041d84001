// The hazards and force elements through their shipped prefabs: built from a small map where
// they need anchors (the saw), placed by prefab name otherwise, with test characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/SceneFile.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/Bomb.hpp"
#include "game/elements/FallingRock.hpp"
#include "game/elements/FallingSpikes.hpp"
#include "game/elements/JumpSpring.hpp"
#include "game/elements/Saw.hpp"
#include "game/elements/ThemedSprite.hpp"
#include "game/elements/Torch.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/SafeGround.hpp"
#include "tests/game/elements/HazardFixture.hpp"

namespace ef::game::test {
namespace {

// Runs hazards and force elements against test characters, plain bodies and carried triggers, and
// reads the results from public fields, animator states, played sounds and OperatedElements. A
// test loads the fixture map or places a prefab, sets the references it needs, then advances in
// steps or seconds. The torch's settings are changed while it is inactive, and events posted
// through EventDispatcher are checked without a step in between. The loop over the falling spikes
// reloads the scene for each case, since the spikes are gone once broken. BladeX reads the blade's
// own object, which is held apart from the Saw component.
class HazardTest : public HazardFixture {
  protected:
    static float BladeX(const Saw* saw) { return saw->saw->transform().position().x; }
};

// Map: the saw's blade starts at x = 5 between its anchors at 3 and 9, 2 units per second.
TEST_F(HazardTest, SawRollsBetweenItsAnchorsAndTurnsBackBeyondTheFar_One) {
    ASSERT_TRUE(LoadMap(Fixture()).ok()) << (logs.Entries().empty() ? "" : logs.Texts().back());
    auto* saw = scene().FindObjectOfType<Saw>();
    ASSERT_TRUE(saw && saw->saw);
    EXPECT_FLOAT_EQ(BladeX(saw), 5);
    Seconds(1);
    EXPECT_NEAR(BladeX(saw), 7, 1e-3f) << "heads for pos2 first";
    Seconds(2.5f);  // reaches 9 at 2 s, then back for 1.5 s
    EXPECT_NEAR(BladeX(saw), 6, 0.1f);
    EXPECT_EQ(saw->move, -2);
    EXPECT_EQ(saw->rotate, 360);

    // A blade put beyond pos2 heads back at its first step.
    saw->saw->transform().SetPosition({12, 2, 0});
    // Still heading outward from 12, past the anchor at 9: the first step has to reverse it, or it
    // would run on outward.
    saw->move = 2;
    Steps(1);
    EXPECT_LT(BladeX(saw), 12);
    EXPECT_EQ(saw->move, -2);
}

TEST_F(HazardTest, TheRollingBladeKillsACharacterOnItsTrack) {
    Ground();
    FireController* boy = Character<FireController>({2.5f, 0});
    ef::GameObject* o = Place("Saw", {-6, 0.45f});
    auto* saw = o->GetComponent<Saw>();
    // The anchors stand on their own rather than under the saw, so moving the saw below leaves the
    // track from -4 to 4 as it is.
    auto anchor = [&](float x) {
        ef::GameObject* a = scene().CreateGameObject("Anchor");
        a->transform().SetPosition({x, 0.45f, 0});
        return a;
    };
    saw->pos1 = anchor(-4);
    saw->pos2 = anchor(4);
    o->transform().SetPosition({-3, 0.45f, 0});
    Seconds(1);
    EXPECT_FALSE(boy->isDead);
    Seconds(2.5f);  // the blade reaches x = 2.5 about 2.75 s after it starts at -3
    EXPECT_TRUE(boy->isDead);
    EXPECT_TRUE(OperatedElements::Has("Saw"));
}

// A revive point must keep clear of the saw's whole track, not only of where the blade is now:
// the blade comes back. Track -4 .. 4 on the ground, the blade held near its low end.
TEST_F(HazardTest, SafeGroundKeepsABodyWidthFromTheSawsWholeTrack) {
    Ground();
    ef::GameObject* o = Place("Saw", {-6, 0.45f});
    auto* saw = o->GetComponent<Saw>();
    auto anchor = [&](float x) {
        ef::GameObject* a = scene().CreateGameObject("Anchor");
        a->transform().SetPosition({x, 0.45f, 0});
        return a;
    };
    saw->pos1 = anchor(-4);
    saw->pos2 = anchor(4);
    // With both at 0 the blade stays at -3.5, so a refusal near x = 4 can only come from the
    // track, not from where the blade is.
    saw->speedMove = 0;
    saw->move = 0;
    o->transform().SetPosition({-3.5f, 0.45f, 0});
    Steps(1);
    auto* blade = saw->saw->GetComponentInChildren<ef::Collider2D>();
    ASSERT_TRUE(blade);
    // The blade's extent is needed because pos2 marks its centre; the deadly edge lies one radius
    // further out.
    const float radius = blade->bounds().width * 0.5f;
    const float trackEnd = 4 + radius;  // the blade's far edge at pos2
    const BodyShape body{0.5f, 1.1f};
    const int ground = 1 << kGroundLayer;
    const std::vector<std::string_view> deadly{"watter", "black"};
    struct Case {
        const char* what;
        float x;
        bool safe;
    };
    // 0.25 is half the body's width of 0.5, so the number added after it is the gap between body
    // and track: 0.3 is under the required 0.5 and refused, 0.55 is over it and accepted.
    for (const Case k : {
             Case{"on the track, far from the blade now", 1.0f, false},
             Case{"at pos2, where the blade turns back", 4.0f, false},
             Case{"beside the track's end, closer than a body width", trackEnd + 0.25f + 0.3f,
                  false},
             Case{"a body width beyond the track's end", trackEnd + 0.25f + 0.55f, true},
             Case{"well clear behind pos1", -4 - radius - 0.25f - 2.0f, true},
         }) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(SafeGround::IsSafe({k.x, 0}, body, ground, deadly, body.width), k.safe);
    }
}

TEST_F(HazardTest, SawTravelsTheSameAt30And60FramesPerSecond) {
    std::vector<float> at;
    for (double fps : {30.0, 60.0}) {
        ASSERT_TRUE(LoadMap(Fixture(), fps == 30 ? 41 : 42).ok());
        auto* saw = scene().FindObjectOfType<Saw>();
        ASSERT_TRUE(saw);
        // 5 s at 2 units per second is 10 units: 4 out to the anchor at 9, then 6 back to 3. The
        // turn must not depend on the frame length, for a frame is 0.067 units at 30 but 0.033 at
        // 60, far above the tolerance of 1e-4.
        for (int i = 0; i < static_cast<int>(fps * 5); ++i) rt->Frame(1.0 / fps);
        at.push_back(BladeX(saw));
    }
    EXPECT_NEAR(at[0], at[1], 1e-4f);
}

TEST_F(HazardTest, AMissingOrWrongReferenceRefusesTheLevelNamingMapObjectAndField) {
    struct Case {
        size_t object;  // index in the fixture's layer
        const char* property;
        int linkTo;  // 0: the property is removed; else the object id it is set to
        const char* objectName;
    };
    // Two cases take a reference away; the third points audioSource at the object with id 2, for
    // the error of a link that leads to the wrong thing.
    for (const Case c : {Case{0, "pos2", 0, "Saw"}, Case{6, "pos1", 0, "Patrol"},
                         Case{0, "audioSource", 2, "Saw"}}) {
        SCOPED_TRACE(std::string(c.objectName) + "." + c.property);
        std::ifstream in(Fixture());
        nlohmann::json map = nlohmann::json::parse(in);
        nlohmann::json& object = map["layers"][0]["objects"][c.object];
        // The index alone would silently pick another object if the fixture's order changed.
        ASSERT_EQ(object["name"], c.objectName);
        auto& props = object["properties"];
        for (auto it = props.begin(); it != props.end(); ++it)
            if ((*it)["name"] == c.property) {
                // Erasing invalidates the iterator, so the loop has to end here.
                props.erase(it);
                break;
            }
        if (c.linkTo)
            props.push_back({{"name", c.property}, {"type", "object"}, {"value", c.linkTo}});
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        const auto file = std::filesystem::temp_directory_path() /
                          ("ef-hazards-" + std::to_string(::getpid()) + ".tmj");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before LoadMap opens the file.
        std::ofstream(file) << map.dump();
        logs.Clear();
        const ef::Status s = LoadMap(file);
        // Removed before the checks, so a failing one leaves no file behind.
        std::filesystem::remove(file);
        ASSERT_FALSE(s.ok());
        const std::string& why = s.error();
        // The property is looked for with its quotes, so a longer name that merely contains it
        // does not match.
        for (const std::string& part : {std::string(".tmj"), std::string(c.objectName),
                                        "\"" + std::string(c.property) + "\""})
            EXPECT_NE(why.find(part), std::string::npos) << why;
    }
}

TEST_F(HazardTest, ReenabledSawStillHearsSetSound) {
    ASSERT_TRUE(LoadMap(Fixture()).ok());
    auto* saw = scene().FindObjectOfType<Saw>();
    ef::AudioSource* loop = saw->audioSource.Get();
    ASSERT_TRUE(loop && loop->clip);
    EXPECT_FALSE(loop->enabled()) << "silent until shown";
    // Off and on again, because a subscription dropped on disable has to be made again on enable
    // for the events below to arrive.
    saw->gameObject().SetActive(false);
    saw->gameObject().SetActive(true);
    EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
    EXPECT_TRUE(loop->enabled());
    EXPECT_TRUE(loop->isPlaying());
    EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
    EXPECT_FALSE(loop->enabled());
}

TEST_F(HazardTest, SpringLaunchesACharacterAndBouncesForAnyPlayerTaggedObject) {
    Ground();
    auto* spring = Place("Spring", {0, 0.5f})->GetComponent<JumpSpring>();
    ASSERT_TRUE(spring && spring->myAnim);
    EXPECT_EQ(spring->gameObject().tag, JumpSpring::kSpringTag);
    // Something tagged like a character but without a controller: only the animation.
    ef::GameObject* dummy = Block("Dummy", 0, 2.5f, {0.4f, 0.4f}, "PlayerDummy", kBoxLayer);
    dummy->AddComponent<ef::Rigidbody2D>();
    bool bounced = false;
    // Looked at after each step, since the bounce state may be over before a single later check;
    // 50 steps bound the wait for the fall.
    for (int i = 0; i < 50 && !bounced; ++i) {
        Steps(1);
        bounced = spring->myAnim->GetCurrentStateInfo().name == "Bounce";
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(Played(JumpSpring::kJumpSound), 0);
    EXPECT_FALSE(OperatedElements::Has("JumpSpring"));
    ef::GameObject::Destroy(dummy);
    Seconds(0.5f);

    FireController* boy = Character<FireController>({0, 2});
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        top = std::max(top, boy->transform().position().y);
    }
    EXPECT_GT(top, 3.0f) << "thrown well above a normal jump";
    // He may land on the spring more than once in 100 steps, so the count has only a lower bound.
    EXPECT_GE(Played(JumpSpring::kJumpSound), 1);
    EXPECT_TRUE(OperatedElements::Has("JumpSpring"));
}

TEST_F(HazardTest, BombIgnoresTheMagnetZoneAndGoesOffOnAnyOtherTrigger) {
    auto* bomb = Place("Bomb", {0, 0})->GetComponent<Bomb>();
    ASSERT_TRUE(bomb && bomb->img && bomb->bombParticle && bomb->bodyCollider);
    // Moving triggers on weightless dynamic bodies, as a character carries them.
    auto carried = [&](const char* name, const char* tag, ef::Vec2 size) {
        ef::GameObject* o = Zone(name, tag, {3, 0.3f}, size);
        o->AddComponent<ef::Rigidbody2D>()->SetGravityScale(0);
        return o;
    };
    ef::GameObject* magnet = carried("Magnet", Bomb::kMagnetTag, {1, 1});
    Steps(2);
    // The zone is 1 unit wide and moves in hops of 1, resting two steps at each place, so it does
    // lie over the bomb at x = 0 long enough for contacts to be reported.
    for (float x : {2.0f, 1.0f, 0.0f, -1.0f}) {
        magnet->transform().SetPosition({x, 0.3f, 0});
        Steps(2);
    }
    EXPECT_FALSE(bomb->isExploy) << "the magnet's pull zone passed over it";
    // A coin (a trigger tagged "Coin") is not a magnet: it sets the bomb off.
    ef::GameObject* coin = carried("Coin", "Coin", {0.4f, 0.4f});
    Steps(1);
    coin->transform().SetPosition({0, 0.3f, 0});
    Steps(2);
    EXPECT_TRUE(bomb->isExploy);
    EXPECT_TRUE(bomb->bombParticle->activeSelf());
    EXPECT_FALSE(bomb->img->activeSelf());
    // With its collider off the bomb cannot be set off a second time in the second before it goes.
    EXPECT_FALSE(bomb->bodyCollider->enabled());
    EXPECT_TRUE(OperatedElements::Has("Bomb"));
    // 0.9 s and then 0.2 s more stand on either side of the 1 s delay. The bomb is made inactive,
    // not destroyed, so the pointer still serves for the last check.
    Seconds(0.9f);
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(bomb->gameObject().activeSelf()) << "gone a second after it went off";
}

TEST_F(HazardTest, CharacterTouchingABombSetsItOffAndDies) {
    Ground();
    auto* bomb = Place("Bomb", {0, 0.5f})->GetComponent<Bomb>();
    FireController* boy = Character<FireController>({-2, 0.5f});
    HoldHorizontal(1);
    Seconds(1);
    EXPECT_TRUE(bomb->isExploy);
    EXPECT_TRUE(boy->isDead);
}

TEST_F(HazardTest, EveryShippedMagnetZoneCarriesTheMagnetTag) {
    for (const char* prefab : {"characters/Fire", "characters/Ice"}) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto made = ef::InstantiatePrefab(prefab, scene(), options);
        ASSERT_TRUE(made) << made.error();
        auto* c = (*made)->GetComponent<PlayerController>();
        ASSERT_TRUE(c && c->Magnet) << prefab;
        // A trigger with another tag sets a bomb off, as the coin does, so a magnet zone tagged
        // otherwise would set off bombs from a distance.
        EXPECT_EQ(c->Magnet->tag, Bomb::kMagnetTag) << prefab;
    }
}

TEST_F(HazardTest, RockShakesFallsAndSoundsAtEveryImpactWithTheGround) {
    Ground();
    auto* rock = Place("FallingRock", {0, 4})->GetComponent<FallingRock>();
    ASSERT_TRUE(rock && rock->animator && rock->rb2 && rock->boxTrigger);
    Steps(2);
    EXPECT_EQ(rock->animator->GetCurrentStateInfo().name, FallingRock::kIdleState);
    EXPECT_FALSE(rock->boxTrigger->activeSelf());
    // A character runs under it and on.
    Character<FireController>({-3, 0});
    HoldHorizontal(1);
    Seconds(1.5f);
    HoldHorizontal(0);
    ASSERT_TRUE(rock->isFalling());
    EXPECT_EQ(rock->animator->GetCurrentStateInfo().name, FallingRock::kShakeState);
    EXPECT_TRUE(OperatedElements::Has("FallingRock"));
    EXPECT_FALSE(rock->transform().Find("Zone")->gameObject().activeSelf()) << "one use";
    // While kinematic the body ignores gravity, so it cannot drop before the shake is over.
    EXPECT_TRUE(rock->rb2->isKinematic()) << "still hanging while it shakes";
    Seconds(2.6f);  // set off within the first second of the run
    EXPECT_EQ(rock->animator->GetCurrentStateInfo().name, FallingRock::kFallState);
    EXPECT_FALSE(rock->animator->enabled());
    EXPECT_TRUE(rock->boxTrigger->activeSelf());
    Seconds(2);
    EXPECT_NEAR(rock->transform().position().y, 0.45f, 0.05f) << "landed";
    EXPECT_EQ(Played(FallingRock::kImpactSound), 1);
    // Lifted and dropped again, the landed rock sounds again.
    rock->rb2->SetPosition({0, 2});
    // The fall starts from rest, whatever speed was left, so the second impact comes from the drop
    // of about 1.5 units back to 0.45.
    rock->rb2->SetVelocity({0, 0});
    Seconds(1.5f);
    EXPECT_EQ(Played(FallingRock::kImpactSound), 2);
}

TEST_F(HazardTest, FallingSpikesBreakOnWhateverTheyHit) {
    struct Case {
        const char* what;
        float characterX;  // where the character stands after setting them off
        bool characterDies;
    };
    for (const Case c : {Case{"the ground", 4, false}, Case{"a character", 0, true}}) {
        SCOPED_TRACE(c.what);
        Ground();
        // The level's effect pool, with the rock-break burst the broken spikes leave.
        auto* pool = scene().CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        PoolingInfo burst;
        burst.nameTemplate = PooledEffectKind::RockFallBreak;
        burst.templatePrefab = "effects/RockFallBreak";
        pool->vfxPoolingInfo.push_back(burst);
        ef::GameObject* spikes = Place("FallingSpikes", {0, 3.5f});
        // Turns false when the spikes are destroyed; the raw pointer must not be used after that.
        const ef::Ref<ef::GameObject> ref = spikes;
        // Standing right under the spikes sets them off; he is then moved to 4, clear of the fall,
        // or left at 0 to be hit.
        FireController* boy = Character<FireController>({0, 0});
        Steps(2);
        EXPECT_TRUE(spikes->GetComponent<FallingSpikes>()->falling);
        MoveTo(boy, c.characterX);
        Seconds(2);
        EXPECT_FALSE(ref) << "broken and gone";
        EXPECT_EQ(Played(FallingSpikes::kBreakSound), 1);
        EXPECT_EQ(boy->isDead, c.characterDies);
        ASSERT_EQ(pool->listVFXPool.size(), 1u);
        ef::GameObject* effect = pool->listVFXPool[0].Get();
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf()) << "the burst shows where they broke";
        EXPECT_NEAR(effect->transform().position().x, 0, 1e-3f);
        Seconds(5);
        EXPECT_FALSE(effect->activeSelf()) << "and goes back to the pool after 5 s";
        // Played counts over the whole list, so the second case needs it empty to find 1 again.
        sounds.clear();
        rt->scenes().UnloadAll();
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
}

TEST_F(HazardTest, AutomaticTorchStartsDarkAndFlaresEveryPeriod) {
    auto* torch = Place("Torch")->GetComponent<Torch>();
    ASSERT_TRUE(torch && torch->fireParticle);
    EXPECT_TRUE(torch->burning()) << "without isAuto the flame burns from the start";
    EXPECT_TRUE(torch->fireParticle->activeSelf());

    // isAuto and time are changed while the torch is inactive, so that enabling it starts the
    // cycle with the new values.
    torch->gameObject().SetActive(false);
    torch->isAuto = true;
    torch->time = 1;
    torch->gameObject().SetActive(true);
    EXPECT_FALSE(torch->burning()) << "an automatic torch starts dark";
    EXPECT_FALSE(torch->fireParticle->activeSelf());
    // With time = 1 the flame changes at 1 s, 2 s and 3 s; the checks come at 0.9, 1.1, 2.1 and
    // 3.1 s, so a full cycle lasts twice time.
    Seconds(0.9f);
    EXPECT_FALSE(torch->burning());
    Seconds(0.2f);
    EXPECT_TRUE(torch->burning()) << "lit at time";
    EXPECT_TRUE(torch->fireParticle->activeSelf());
    Seconds(1);
    EXPECT_FALSE(torch->burning()) << "out at twice time";
    Seconds(1);
    EXPECT_TRUE(torch->burning());
}

TEST_F(HazardTest, ElementsWhoseLookDiffersWearTheirThemesOwnLoadableArt) {
    ef::GameObject* flowObject = scene().CreateGameObject("GameManager");
    flowObject->SetActive(false);  // the theme is all the elements read of it
    GameManager* gm = flowObject->AddComponent<GameManager>();
    for (const char* prefab : {"FallingRock", "FallingSpikes", "SpikeWave", "Torch", "Patrol",
                               "Spider", "Updraft", "FallingEnemy"}) {
        SCOPED_TRACE(prefab);
        std::set<std::string> looks;
        for (int theme = 0; theme < 4; ++theme) {
            gm->levelTheme = static_cast<LevelTheme>(theme);
            ef::GameObject* o = Place(prefab);
            ASSERT_TRUE(o);
            Steps(1);
            const std::vector<ThemedSprite*> dressed =
                o->GetComponentsInChildren<ThemedSprite>(true);
            ASSERT_FALSE(dressed.empty());
            for (const ThemedSprite* d : dressed) {
                // One sprite per theme, in the order of the LevelTheme values, since theme serves
                // as the index.
                ASSERT_EQ(d->sprites.size(), 4u);
                const std::string& name = d->target->spriteName;
                EXPECT_EQ(name, d->sprites[static_cast<size_t>(theme)]);
                auto loaded = ef::SpriteLibrary::TryLoad(name);
                EXPECT_TRUE(loaded) << name << ": " << loaded.error();
                looks.insert(name);
            }
            ef::GameObject::Destroy(o);
            Steps(1);
        }
        // looks gathers names over the four themes, and a set drops repeats: two themes sharing a
        // sprite would leave 3. An element with several themed parts has to draw on the same four
        // names for all of them to stay at 4.
        EXPECT_EQ(looks.size(), 4u) << "each theme has a look of its own";
    }
}

}  // namespace
}  // namespace ef::game::test
