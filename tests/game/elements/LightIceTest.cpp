// The light beams, their mirrors and the ice and snow they freeze and melt, through the shipped
// prefabs on the mechanisms' flat headless level (ground top at y = 0).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/LevelBuilder.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/elements/BeamReceiverGate.hpp"
#include "game/elements/FreezableWater.hpp"
#include "game/elements/LightBeam.hpp"
#include "game/elements/MeltableSnow.hpp"
#include "game/elements/MirrorTiltController.hpp"
#include "game/elements/SingleSegmentLightBeam.hpp"
#include "game/elements/Snowball.hpp"
#include "game/elements/SnowballThrower.hpp"
#include "game/elements/TwoSegmentLightBeam.hpp"
#include "game/elements/VanishingIce.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerTunables.hpp"
#include "tests/game/elements/MechanismFixture.hpp"

namespace ef::game::test {
namespace {

// Places light beams, mirrors, water, snow, thin ice and snowball throwers on flat ground, runs
// frames and checks what each has become. A test links its elements by writing their fields and
// only then steps the runtime, because results such as a beam's points or a receiver's state are
// read after frames have run. Beams act on what their ray ends on, so most checks compare an end
// point with a known surface and then look at the gate, ice or snow there. The map tests at the
// end build the same elements from an edited map file and check either the links or the text of
// the refusal.
class LightIceTest : public MechanismTest {
  protected:
    // A true `tiaxanh` makes the beam cold, which freezes water; false makes it warm, which melts
    // snow. Both fields may be changed later on a running beam, and tests do so to turn or warm
    // one in place.
    LightBeam* Beam(ef::Vec2 at, ef::Vec2 direction, bool cold = true) {
        auto* beam = Place("LightBeam", at)->GetComponent<LightBeam>();
        beam->direction = direction;
        beam->tiaxanh = cold;
        return beam;
    }
    // At 0 degrees a horizontal beam is sent straight back; at 45 either way it turns vertical,
    // and a beam travelling right goes up at -45 and down at +45. The reflecting face lies 0.1 in
    // front of the centre, so a mirror at x 4 is hit at 3.9.
    ef::GameObject* Mirror(ef::Vec2 at, float degrees) {
        ef::GameObject* m = Place("Mirror", at);
        m->transform().SetRotation(degrees);
        return m;
    }
    // A receiver at `at` driving a gate at x 30 that rises from y 1 to y 3.
    BeamReceiverGate* Receiver(ef::Vec2 at) {
        auto* r = Place("BeamReceiverGate", at)->GetComponent<BeamReceiverGate>();
        r->Rope = Place("Gate", {30, 1});
        r->pos1 = Anchor("Down", {30, 1});
        r->pos2 = Anchor("Up", {30, 3});
        return r;
    }
    // There must already be a point in the list, since back() on an empty one is undefined; step
    // the beam before calling this.
    static ef::Vec2 LastPoint(const LightBeam* beam) {
        return {beam->Points.back().x, beam->Points.back().y};
    }
    // Seconds of frames of `frameTime` until `done`, at most `limit` seconds.
    float SecondsUntil(double frameTime, const std::function<bool()>& done, double limit = 5) {
        // The condition is tested before each frame, so something already done gives 0. The result
        // is a whole number of frames: at 1/30 s the default limit ends the wait after about 150
        // of them. Running out of time returns roughly the limit rather than failing, so the
        // caller has to judge the number.
        int frames = 0;
        while (!done() && frames * frameTime < limit) {
            rt->Frame(frameTime);
            ++frames;
        }
        return static_cast<float>(frames * frameTime);
    }
};

TEST_F(LightIceTest, ABeamBetweenFacingMirrorsStopsAtElevenHitPoints) {
    // Neither mirror is turned, so the beam runs back and forth along y 3 with no way out, and the
    // limit on reflections is what ends it.
    Mirror({3, 3}, 0);
    Mirror({6, 3}, 0);
    LightBeam* beam = Beam({4.5f, 3}, {1, 0});
    Steps(2);
    EXPECT_EQ(beam->currentReflections, 11);
    ASSERT_EQ(beam->Points.size(), 12u) << "the start and eleven hit points";
    EXPECT_EQ(beam->lr->positionCount(), 12);
}

TEST_F(LightIceTest, AReceiverStaysLitWhenTheBeamLeavesAMirrorIntoTheOpenAndGoesOutOnAWall) {
    // Turned -45° the mirror sends the beam up onto the receiver; upright it sends it back into
    // the open; turned +45° down onto the ground.
    ef::GameObject* mirror = Mirror({4, 2}, -45);
    BeamReceiverGate* receiver = Receiver({4, 5});
    LightBeam* beam = Beam({1, 2}, {1, 0});
    Steps(2);
    ASSERT_TRUE(receiver->move);
    // The beam comes from below and stops at the receiver's lower edge, 0.25 under its centre: 5 -
    // 0.25 = 4.75.
    EXPECT_NEAR(LastPoint(beam).y, 5 - 0.25f, 0.05f);
    Seconds(1);
    EXPECT_GT(Y(receiver->Rope), 1.8f);
    EXPECT_TRUE(OperatedElements::Has("LightBeam"));

    mirror->transform().SetRotation(0);
    Steps(1);
    EXPECT_TRUE(receiver->move) << "a beam into the open changes nothing";
    // The end is at 4 - 0.1 - 100 = -96.1, far beyond the beam's own starting place at x 1, so the
    // returning ray is not stopped there.
    EXPECT_NEAR(LastPoint(beam).x, 4 - 0.1f - 100, 0.05f) << "100 units back from the mirror";

    mirror->transform().SetRotation(45);
    Steps(1);
    EXPECT_FALSE(receiver->move) << "ending on the ground closes the gate in that frame";
    EXPECT_NEAR(LastPoint(beam).y, 0, 0.05f);
}

TEST_F(LightIceTest, AReceiverIsLitWhileAnyBeamRestsOnIt) {
    BeamReceiverGate* receiver = Receiver({6, 3});
    Beam({2, 3}, {1, 0});
    LightBeam* second = Beam({10, 3}, {-1, 0});
    Steps(2);
    ASSERT_TRUE(receiver->move);
    // The second beam now lets go of a receiver that the first still lights. Several frames in a
    // row are checked, because a receiver that went dark and lit up again between frames could
    // pass a single look.
    second->direction = {0, -1};  // onto the ground
    for (int i = 0; i < 4; ++i) {
        Steps(1);
        EXPECT_TRUE(receiver->move) << "frame " << i;
    }
}

TEST_F(LightIceTest, ATaggedObjectWithoutItsComponentIsAnOrdinaryEnd) {
    struct Case {
        const char* what;
        const char* tag;
        bool cold;
    };
    // The warmth is chosen to match the tag: a cold beam on the water tag and a warm one on the
    // snow tag, so the beam meets a tag it would act on, but with no component behind it.
    const Case cases[] = {{"a chain stop", "pos", true},
                          {"plain water", "watter", true},
                          {"snow-looking", "snow", false}};
    // Each case gets its own column, 3 units further on, so the objects left by earlier cases stay
    // out of the ray.
    float x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamReceiverGate* receiver = Receiver({x, 3});
        LightBeam* beam = Beam({x, 5}, {0, -1}, c.cold);
        Steps(2);
        ASSERT_TRUE(receiver->move);
        // The receiver hangs between the beam at y 5 and the obstacle at y 1, so it must be
        // switched off for the ray to get through. Its `move` is still readable while inactive,
        // and the beam has to clear it.
        receiver->gameObject().SetActive(false);
        // The tag is a plain char pointer, and == against a literal would compare addresses; the
        // string_view compares the text.
        if (std::string_view(c.tag) == "watter")
            Place("Water", {x, 0.7f});  // the plain pool: its top at y 1
        else
            Block(c.what, x, 1, {1, 1}, c.tag);
        Steps(2);
        EXPECT_NEAR(LastPoint(beam).y, 1, 0.05f);
        EXPECT_FALSE(receiver->move) << "the beam let its receiver go";
        x += 3;
    }
}

TEST_F(LightIceTest, AColdBeamFreezesWaterAndAWarmOneMeltsSnowNeverTheOtherWay) {
    auto* water = Place("FreezableWater", {3, 0.3f})->GetComponent<FreezableWater>();
    auto* snow = Place("MeltableSnow", {8, 0.5f})->GetComponent<MeltableSnow>();
    LightBeam* onWater = Beam({3, 4}, {0, -1}, false);
    LightBeam* onSnow = Beam({8, 4}, {0, -1}, true);
    // Two seconds of the wrong pairing is longer than the 1.5 s that is enough after the swap
    // below, so an unwanted freeze or melt would have had time to finish.
    Seconds(2);
    EXPECT_TRUE(water->gameObject().activeSelf());
    EXPECT_FALSE(water->snow->activeSelf());
    EXPECT_TRUE(snow->gameObject().activeSelf());
    EXPECT_FALSE(snow->water->activeSelf());

    // The same two beams stay where they are and only their warmth is swapped, so nothing else can
    // account for the change that follows.
    onWater->tiaxanh = true;
    onSnow->tiaxanh = false;
    Seconds(1.5f);
    EXPECT_FALSE(water->gameObject().activeSelf()) << "frozen";
    ASSERT_TRUE(water->snow->activeSelf());
    EXPECT_GE(water->snow->transform().localScale().x, water->snowScaleMax);
    EXPECT_FALSE(snow->gameObject().activeSelf()) << "melted";
    EXPECT_FALSE(snow->gameObject().GetComponent<ef::Collider2D>()->enabled());
    ASSERT_TRUE(snow->water->activeSelf());
    EXPECT_FLOAT_EQ(snow->water->GetComponentInChildren<ef::SpriteRenderer>()->size.x,
                    snow->waterSize());
    EXPECT_TRUE(OperatedElements::Has("FreezableWater"));
    EXPECT_TRUE(OperatedElements::Has("MeltableSnow"));

    // The warm beam goes on shining where the snow was: the melt is over for good.
    Seconds(1);
    EXPECT_FALSE(snow->tanbang);
    EXPECT_FALSE(snow->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(snow->water->GetComponentInChildren<ef::SpriteRenderer>()->size.x,
                    snow->waterSize());
}

TEST_F(LightIceTest, SnowIsOperatedByACharacterLandingOnItWithNoBeamAtAll) {
    Place("MeltableSnow", {4, 0.5f});
    Steps(2);
    EXPECT_FALSE(OperatedElements::Has("MeltableSnow")) << "nobody on it yet";
    fire = Character<FireController>({4, 2});
    Seconds(1);
    // The snow's centre is at 0.5 and its top at 1, so a character dropped from y 2 comes to rest
    // at 1.
    EXPECT_NEAR(fire->transform().position().y, 1, 0.05f) << "it stands on the snow";
    EXPECT_FALSE(fire->canJump) << "and cannot jump from it";
    EXPECT_TRUE(OperatedElements::Has("MeltableSnow"));
}

TEST_F(LightIceTest, TheBeamWithoutReceiversFreezesOffAMirrorAndLightsNoReceiver) {
    auto* water = Place("FreezableWater", {4, 0.3f})->GetComponent<FreezableWater>();
    BeamReceiverGate* receiver = Receiver({8, 3});
    Mirror({4, 3}, 45);  // sends the beam down onto the pool
    auto* beam =
        Place("LightBeamWithoutReceivers", {1, 3})->GetComponent<LightBeamWithoutReceivers>();
    // This beam starts at x 11 and points left at the receiver at x 8, a direct hit that must
    // still leave the gate's `move` false. The other beam keeps its prefab direction, which takes
    // it right to the mirror.
    auto* onReceiver =
        Place("LightBeamWithoutReceivers", {11, 3})->GetComponent<LightBeamWithoutReceivers>();
    onReceiver->direction = {-1, 0};
    Steps(2);
    // Three points: the start, the mirror and the pool. The pool's top is at 0.6, 0.3 above its
    // centre.
    ASSERT_EQ(beam->Points.size(), 3u);
    EXPECT_NEAR(beam->Points[2].y, 0.6f, 0.02f) << "ends on the pool's top";
    EXPECT_FALSE(receiver->move);
    Seconds(1.5f);
    EXPECT_FALSE(water->gameObject().activeSelf());
    EXPECT_FALSE(receiver->move);
}

TEST_F(LightIceTest, IceAlreadyFullGrownRemovesTheWaterInTheFirstFrame) {
    auto* water = Place("FreezableWater", {3, 0.3f})->GetComponent<FreezableWater>();
    // The ice is set to full scale before freezing starts, so no growth remains and the water must
    // go in the very first frame, with `dongbang` cleared as well.
    water->snow->transform().SetLocalScale({1, 1, 1});
    water->Freeze(true);
    Steps(1);
    EXPECT_FALSE(water->gameObject().activeSelf());
    EXPECT_FALSE(water->dongbang);
}

TEST_F(LightIceTest, FreezingAndMeltingTakeAsLongAt30As60FramesPerSecond) {
    float freeze[2], melt[2];
    const double rates[2] = {1.0 / 60, 1.0 / 30};
    for (int i = 0; i < 2; ++i) {
        // The second round stands 10 units along, at x 14 and 18 instead of 4 and 8, clear of what
        // the first one left behind.
        const float x = 4.0f + 10 * i;
        auto* water = Place("FreezableWater", {x, 0.3f})->GetComponent<FreezableWater>();
        auto* snow = Place("MeltableSnow", {x + 4, 0.5f})->GetComponent<MeltableSnow>();
        Steps(1);
        water->Freeze(true);
        snow->tan(true);
        freeze[i] = SecondsUntil(rates[i], [&] { return !water->gameObject().activeSelf(); });
        snow->tan(true);
        melt[i] = SecondsUntil(rates[i], [&] { return !snow->gameObject().activeSelf(); });
    }
    EXPECT_NEAR(freeze[0], 1.0f, 0.1f) << "the ice's 1 s growth";
    // Growth by a fixed step per frame would take twice as long at 30 frames per second, about 2 s
    // instead of 1 s; equal times show that it follows the frame's duration.
    EXPECT_NEAR(freeze[1], freeze[0], 0.05f);
    EXPECT_NEAR(melt[1], melt[0], 0.05f);
}

TEST_F(LightIceTest, TheMirrorSliderTiltsItsMirrorsAtMost45And90Degrees) {
    ef::GameObject* slider = Place("MirrorSlider", {6, 0});
    auto* tilt = slider->GetComponent<MirrorTiltController>();
    tilt->guong = Mirror({3, 4}, 0);
    tilt->guong2 = Mirror({9, 4}, 0);
    tilt->angle = 200;  // the rail's end is far past the limit
    Steps(1);
    // The handle is moved in the slider's own space, so the position is measured from the slider
    // and not from the level's origin.
    tilt->handle->transform().SetLocalPosition({1.2f, 0.3f, 0});
    // The long run gives the mirrors time to settle. The tilt `x` must then be exactly 45, while
    // the rotations are allowed half a degree; the second mirror ends at twice the first one's
    // angle.
    Seconds(8);
    EXPECT_FLOAT_EQ(tilt->x, 45);
    EXPECT_NEAR(tilt->guong->transform().rotation(), 45, 0.5f);
    EXPECT_NEAR(tilt->guong2->transform().rotation(), 90, 0.5f);
    EXPECT_TRUE(OperatedElements::Has("MirrorTiltController"));
}

TEST_F(LightIceTest, VanishingIceGivesWayUnderACharacterAndComesBackAfterSevenSeconds) {
    auto* thin = Place("VanishingIce", {6, 3})->GetComponent<VanishingIce>();
    auto* collider = thin->gameObject().GetComponent<ef::Collider2D>();
    fire = Character<FireController>({6, 3.5f});
    Seconds(0.2f);
    ASSERT_FALSE(thin->gone());
    EXPECT_LT(SecondsUntil(1.0 / 60, [&] { return thin->gone(); }), 1.5f);
    EXPECT_FALSE(collider->enabled());
    // A safe point taken on this ice would lie at its height, 3, plus the raise. Staying more than
    // 0.1 away from that shows the ice was not recorded.
    EXPECT_GT(std::fabs(fire->hs.y - (3 + player::kSafePointRaise)), 0.1f)
        << "never a safe point to revive on";
    Seconds(1);
    EXPECT_LT(fire->transform().position().y, 2) << "the character fell through";
    // With the second already run this makes 6.9 s since the ice vanished, and the 0.2 s below
    // brings it to 7.1 s, so the two checks close in on the 7 s return from both sides.
    Seconds(5.9f);
    EXPECT_FALSE(collider->enabled()) << "still gone after 6.9 s";
    Seconds(0.2f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(thin->gone());
    EXPECT_FALSE(thin->anim->GetBool(VanishingIce::kVanishBool));
    EXPECT_TRUE(OperatedElements::Has("VanishingIce"));
}

TEST_F(LightIceTest, TheTwoSegmentBeamsSecondGateClosesWhenItsSegmentGoesDark) {
    auto* beam = Place("TwoSegmentLightBeam", {1, 3})->GetComponent<TwoSegmentLightBeam>();
    beam->pos1 = Anchor("Aim", {2, 3});
    beam->pos2 = Anchor("From", {1, 3});
    beam->pos3 = Anchor("Turn", {4.87f, 6});
    beam->Rope = Place("Gate", {20, 1});
    beam->posR1 = Anchor("R1", {20, 1});
    beam->posR2 = Anchor("R2", {20, 3});
    beam->Rope2 = Place("Gate", {24, 1});
    // The second gate's anchors run the other way round from the first's: posR3 is the lit, raised
    // place at y 3 and posR4 the dark one at y 1. Swapping them would make the gate rise when the
    // light goes.
    beam->posR3 = Anchor("R3", {24, 3});
    beam->posR4 = Anchor("R4", {24, 1});
    ef::GameObject* mirror = Mirror({5, 3}, 0);
    // The receiver sits exactly on the "Turn" anchor, so the second segment, leaving the mirror
    // near x 4.9, arrives at it.
    ef::GameObject* receiver = Place("BeamReceiverGate", {4.87f, 6});
    // The wall stands behind the mirror on the same line. It goes unnoticed until the mirror is
    // switched off, and then gives the first segment an ordinary end.
    Block("Wall", 8, 4, {1, 4});
    Seconds(2.5f);
    ASSERT_TRUE(beam->ler2 && beam->move2);
    EXPECT_TRUE(beam->lr2->enabled());
    EXPECT_NEAR(Y(beam->Rope2), 3, 0.02f);
    EXPECT_NEAR(Y(beam->Rope), 1, 0.02f) << "the first segment ends on a mirror, not a receiver";

    receiver->SetActive(false);  // the second ray now meets nothing
    Steps(1);
    EXPECT_FALSE(beam->move2);
    // The gate is lit again first; otherwise `move2` would already be false and the mirror step
    // below would prove nothing.
    receiver->SetActive(true);
    Steps(1);
    ASSERT_TRUE(beam->move2);

    mirror->SetActive(false);  // the first segment ends on the wall
    Steps(1);
    EXPECT_FALSE(beam->ler2);
    EXPECT_FALSE(beam->move2);
    Seconds(2.5f);
    EXPECT_NEAR(Y(beam->Rope2), 1, 0.02f) << "closed again";
    EXPECT_FALSE(beam->lr2->enabled());
}

TEST_F(LightIceTest, TheSingleSegmentBeamFreezesWhenColdAndMeltsWhenWarm) {
    auto* water = Place("FreezableWater", {3, 0.3f})->GetComponent<FreezableWater>();
    auto* snow = Place("MeltableSnow", {8, 0.5f})->GetComponent<MeltableSnow>();
    SingleSegmentLightBeam* beams[2];
    const float xs[2] = {3, 8};
    for (int i = 0; i < 2; ++i) {
        beams[i] =
            Place("SingleSegmentLightBeam", {xs[i], 4})->GetComponent<SingleSegmentLightBeam>();
        // The beam is aimed from pos2 towards pos1, here one unit straight down, and goes on past
        // the aim until it meets the pool or the snow.
        beams[i]->pos1 = Anchor("Aim", {xs[i], 3});
        beams[i]->pos2 = Anchor("From", {xs[i], 4});
    }
    // Left unset on the first beam, which freezes; set here, it makes the second one warm.
    beams[1]->tiado = true;
    Steps(2);
    EXPECT_NEAR(beams[0]->lr->GetPosition(1).y, 0.6f, 0.02f) << "ends on the pool's top";
    EXPECT_NEAR(beams[1]->lr->GetPosition(1).y, 1, 0.02f) << "ends on the snow's top";
    Seconds(1.5f);
    EXPECT_FALSE(water->gameObject().activeSelf());
    EXPECT_FALSE(snow->gameObject().activeSelf());
}

TEST_F(LightIceTest, ASnowballFliesOverTheGroundAndDiesOnTheFirstOtherTrigger) {
    auto* thrower = Place("SnowballThrower", {12, 0})->GetComponent<SnowballThrower>();
    Steps(1);
    // A reference of the test's own is needed because the thrower drops `snowObj` at the throw. It
    // turns false once the ball is destroyed, which is how the end of the flight is seen.
    ef::Ref<Snowball> ball = thrower->snowObj;
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->enabled()) << "inert in the hand";
    EXPECT_EQ(&ball->transform().parent()->gameObject(), &thrower->gameObject());
    fire = Character<FireController>({4, 0});
    Block("Ledge", 9, 1.2f, {1, 0.2f}, "Ground");  // the ball's line crosses it
    Seconds(1.4f);                                 // the swing's cue at 1.3 s
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->enabled());
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_FALSE(thrower->snowObj) << "forgotten once thrown";
    EXPECT_TRUE(thrower->paused());
    // The ball flies left from x 12 towards the character at x 4 and passes the ledge at x 9 on
    // the way. This moment falls after the ledge and before the character.
    Seconds(1.2f);
    EXPECT_TRUE(ball) << "the \"Ground\" ledge let it through";
    Seconds(1.5f);
    EXPECT_FALSE(ball) << "the character's trigger stopped it";
    EXPECT_TRUE(OperatedElements::Has("SnowballThrower"));
}

TEST_F(LightIceTest, AThrowCueDuringThePauseThrowsNothingAndAMissedBallLeavesTheMap) {
    // The map's size gives the ball an edge to leave by. No character or block is placed in its
    // way here, so leaving the map is what ends it.
    scene().CreateGameObject("Map")->AddComponent<ef::LevelMap>()->width = 16;
    scene().FindObjectOfType<ef::LevelMap>()->height = 10;
    auto* thrower = Place("SnowballThrower", {6, 0})->GetComponent<SnowballThrower>();
    Steps(1);
    thrower->pNemTuyet();
    // Taken from `SB` because the thrower no longer holds the ball after the cue.
    ef::Ref<Snowball> thrown = Snowball::SB;
    ASSERT_TRUE(thrown && thrown->enabled());
    thrower->pNemTuyet();
    EXPECT_FALSE(thrower->snowObj);
    Seconds(3);
    EXPECT_FALSE(thrown) << "gone once past the map's left edge";
    // Together with the 3 s above this is 5.1 s after the throw, just past the 5 s pause.
    Seconds(2.1f);
    ASSERT_TRUE(thrower->snowObj) << "a new ball after the 5 s pause";
    EXPECT_FALSE(thrower->snowObj->enabled());
    EXPECT_FALSE(thrower->paused());
}

// Builds levels from the light_ice fixture. Load uses scene index 42 each time, so a later map is
// registered under the same index as the one before, and it returns an empty string on success.
class LightIceMapTest : public LightIceTest {
  protected:
    static nlohmann::json Map() { return FixtureMap("light_ice.tmj"); }
    std::string Load(const nlohmann::json& map, const std::string& file) {
        return BuildMap(map, file, 42, "LightIce");
    }
    // Returns a reference into the caller's map, so additions change that map directly. An unknown
    // id throws instead of giving an empty list.
    static nlohmann::json& Properties(nlohmann::json& map, int id) {
        return MapObject(map, id)["properties"];
    }
    // Removes the first property of that name and does nothing when there is none. A misspelt name
    // in a case would thus leave the map valid, and the case would fail on its empty error.
    static void Drop(nlohmann::json& map, int id, const std::string& property) {
        DropProperty(map, id, property);
    }
};

TEST_F(LightIceMapTest, TheMapLinksEveryBeamMirrorAndSlider) {
    ASSERT_EQ(Load(Map(), "light_ice.tmj"), "");
    auto* slider = scene().FindObjectOfType<MirrorTiltController>();
    ASSERT_TRUE(slider && slider->guong);
    EXPECT_EQ(slider->guong->name, "Mirror");
    EXPECT_EQ(slider->guong->tag, "guong");
    auto* beam = scene().FindObjectOfType<LightBeam>();
    ASSERT_TRUE(beam);
    Steps(2);
    ASSERT_GE(beam->Points.size(), 2u);
    EXPECT_NEAR(beam->Points[1].x, 4 - 0.1f, 0.05f) << "the beam meets the mapped mirror";
    ASSERT_TRUE(scene().FindObjectOfType<SnowballThrower>()->snowObj);
}

TEST_F(LightIceMapTest, AMissingOrWrongLinkRefusesTheMapNamingTheObjectAndTheProperty) {
    // `edit` spoils one thing in a fresh map; `object` and `property` are texts the error must
    // contain. The property keeps its quotation marks so that a longer name, such as guong2,
    // cannot match by accident.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* object;
        const char* property;
    };
    const Case cases[] = {
        {"a slider without its mirror", [](nlohmann::json& m) { Drop(m, 7, "guong"); }, "Slider",
         "\"guong\""},
        {"a mirror named by text",
         [](nlohmann::json& m) {
             // The proper link is removed first so that the map does not carry two properties of
             // the same name. The new one has type string and the text "2" where an object link is
             // expected.
             Drop(m, 7, "guong");
             Properties(m, 7).push_back({{"name", "guong"}, {"type", "string"}, {"value", "2"}});
         },
         "Slider", "\"guong\""},
        {"a straight beam without its aim", [](nlohmann::json& m) { Drop(m, 11, "pos1"); },
         "Straight", "\"pos1\""},
        {"a bent beam without its turn", [](nlohmann::json& m) { Drop(m, 14, "pos3"); }, "Bent",
         "\"pos3\""},
        {"a bent beam's gate without its anchors",
         [](nlohmann::json& m) {
             // The bent beam loads without any gate, but once `Rope` is given its anchors are
             // required, and posR1 is the one the error must name.
             Properties(m, 14).push_back({{"name", "Rope"}, {"type", "object"}, {"value", 4}});
         },
         "Bent", "\"posR1\""},
        {"a receiver's gate without its far anchor", [](nlohmann::json& m) { Drop(m, 3, "pos2"); },
         "Receiver", "\"pos2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly read fixture, so one case's damage does not carry over
        // into the next.
        nlohmann::json map = Map();
        c.edit(map);
        const std::string error = Load(map, "bad_light_ice.tmj");
        EXPECT_NE(error.find("bad_light_ice.tmj"), std::string::npos) << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << error;
        EXPECT_NE(error.find(c.property), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ef::game::test
