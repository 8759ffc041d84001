/*
 * Tests clips at two levels: through a ClipPlayer that poses real objects, and directly through
 * the collection of events between two times. Sampling sets a pose for a given time and leaves
 * playback alone, while Play moves with the frames, fires events and stops at the end. Curves
 * reach their targets by object path and property name, so the objects and the FakeSprite
 * components must be there before the first sample. A binding that fails is logged and skipped
 * without stopping the others.
 */
#include "AnimFixture.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/core/Log.hpp"

namespace ef::test {
namespace {

using anim_Clip = AnimFixture;

// Mixes the curve kinds in one clip. A key's interpolation governs the stretch from that key to
// the next, so x is linear up to 0.5 s and smooth after it, and the last key needs none. Bool and
// text curves hold a value until the next key.
std::shared_ptr<AnimationClip> PanelClip() {
    auto clip = std::make_shared<AnimationClip>("Show", 1.0f);
    clip->AddCurve(
        "", "localPosition.x",
        {{0, 0, {}, Interpolation::Linear}, {0.5f, 2, {}, Interpolation::Smooth}, {1, 4, {}}});
    clip->AddCurve("Mask/Left", "localScale", {{0, 1, {}, Interpolation::Constant}, {0.5f, 3, {}}});
    clip->AddBoolCurve("Mask", "active", {{0, true}, {0.75f, false}});
    clip->AddTextCurve("Mask/Left", "FakeSprite.sprite", {{0, "a"}, {0.5f, "b"}});
    // This addresses one channel of a registered colour. The registry only gets and sets whole
    // colours, so the other channels must be carried over when alpha is written.
    clip->AddCurve("", "FakeSprite.color.a", {{0, 1, {}}, {1, 0, {}}});
    clip->AddEvent(0.5f, "Half");
    return clip;
}

TEST_F(anim_Clip, SampleAppliesThePoseAtAnyTime) {
    auto* doorSprite = door->AddComponent<FakeSprite>();
    auto* leftSprite = left->AddComponent<FakeSprite>();
    auto* player = door->AddComponent<ClipPlayer>();
    auto* listener = door->AddComponent<Listener>();
    player->AddClip(PanelClip());

    struct Case {
        float time;
        float x, scale;
        bool maskActive;
        const char* sprite;
        float alpha;
    };
    // Worked row: at 0.625 s the smooth stretch is at s = (0.625 - 0.5) / 0.5 = 0.25, smoothstep
    // gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and x = 2 + 2 * 0.15625 = 2.3125. The rows run in
    // this order on the same objects, so going back from 5 to 0.1 must also turn Mask on again and
    // restore sprite "a".
    const Case cases[] = {
        {-1, 0, 1, true, "a", 1},         // before the start: the first pose
        {0.25f, 1, 1, true, "a", 0.75f},  // linear; constant scale holds
        {0.5f, 2, 3, true, "b", 0.5f},
        {0.625f, 2.3125f, 3, true, "b", 0.375f},  // smooth: 2 + 2 * smoothstep(0.25)
        {0.8f, 3.296f, 3, false, "b", 0.2f},      // smooth: 2 + 2 * smoothstep(0.6)
        {5, 4, 3, false, "b", 0},                 // past the end: the last pose
        {0.1f, 0.4f, 1, true, "a", 0.9f},         // back again: sampling has no memory
        // A time made of damaged numbers reads no key past the end: the first pose.
        {std::numeric_limits<float>::quiet_NaN(), 0, 1, true, "a", 1},
        {std::numeric_limits<float>::infinity(), 0, 1, true, "a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ASSERT_TRUE(player->Sample("Show", c.time));
        EXPECT_NEAR(door->transform().localPosition().x, c.x, 1e-5f);
        // A single number on localScale sets x and y alike and leaves z at 1.
        EXPECT_EQ(left->transform().localScale(), (Vec3{c.scale, c.scale, 1}));
        EXPECT_EQ(mask->activeSelf(), c.maskActive);
        EXPECT_EQ(leftSprite->sprite, c.sprite);
        EXPECT_NEAR(doorSprite->color.a, c.alpha, 1e-5f);
        EXPECT_EQ(doorSprite->color.r, 1);
    }
    // The rows went back and forth across Half at 0.5 s, so an empty list is a real result and not
    // a lack of events.
    EXPECT_TRUE(listener->heard.empty());  // sampling fires no events
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->ClipLength("Show"), 1);
}

TEST_F(anim_Clip, PlayAdvancesFiresEventsOnceAndStopsAtTheEnd) {
    auto* player = door->AddComponent<ClipPlayer>();
    auto* listener = door->AddComponent<Listener>();
    door->AddComponent<FakeSprite>();
    left->AddComponent<FakeSprite>();
    player->AddClip(PanelClip());
    ASSERT_TRUE(player->Play("Show"));
    // One frame short of the 1 s clip it still plays; frame 60 reaches the end, stops it and
    // leaves the last pose in place, so x stays at 4.
    rt.RunFrames(59);
    EXPECT_TRUE(player->IsPlaying("Show"));
    rt.RunFrames(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(door->transform().localPosition().x, 4);
    // Another clip length of frames shows that a stopped player neither starts over nor fires Half
    // again.
    rt.RunFrames(60);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Half@30"}));
}

TEST_F(anim_Clip, UnknownNamesAndBrokenBindingsAreReported) {
    auto* player = door->AddComponent<ClipPlayer>();
    log::LogCapture capture;
    EXPECT_FALSE(player->Play("Hide"));
    EXPECT_FALSE(player->Sample("Hide", 0));
    EXPECT_EQ(player->ClipLength("Hide"), 0);
    // Play and Sample both failed on the same name with the same message, yet it is logged once.
    // ClipLength has a wording of its own.
    EXPECT_EQ(capture.Count("ClipPlayer on 'Door': no clip 'Hide'; nothing plays"), 1);
    EXPECT_TRUE(capture.Contains("ClipPlayer on 'Door': no clip 'Hide'; its length reads 0"));

    auto clip = std::make_shared<AnimationClip>("Broken", 1.0f);
    clip->AddCurve("Mask/Right", "localPosition.x", {{0, 1, {}}});
    clip->AddCurve("Mask", "FakeSprite.color.a", {{0, 1, {}}});  // Mask has no FakeSprite
    clip->AddCurve("", "Glow.intensity", {{0, 1, {}}});          // nobody registered it
    clip->AddCurve("Mask/Left", "localPosition.y", {{0, 7, {}}});
    player->AddClip(clip);
    // Dropping the earlier entries lets the count below cover the binding reports alone.
    capture.Clear();
    player->Sample("Broken", 0);
    player->Sample("Broken", 0.5f);  // bound once: reported once
    // One entry for each of the three broken curves. Their targets are looked up on the first
    // sample, and the second one reuses that result.
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains("animates 'Mask/Right', but no object is at that path"));
    EXPECT_TRUE(
        capture.Contains("animates 'FakeSprite.color.a' on 'Mask', which has no FakeSprite"));
    EXPECT_TRUE(
        capture.Contains("animates 'Glow.intensity', which is neither built in nor registered"));
    EXPECT_EQ(left->transform().localPosition().y, 7);  // the good curve still plays
}

TEST_F(anim_Clip, EventsFireOncePerPassEvenWhenAStepSkipsOverThem) {
    AnimationClip clip("Loop", 1.0f, /*loop=*/true);
    clip.AddEvent(0, "Start").AddEvent(0.25f, "Quarter").AddEvent(1, "End");
    struct Case {
        double from, to;
        bool includeFrom;
        std::vector<std::string> expected;
    };
    // The span leaves out its start and includes its end, so steps laid end to end count an event
    // once; includeFrom adds the start for the first step. From 0.2 to 2.3 passes Quarter at 0.25,
    // 1.25 and 2.25, and the loop points at 1 and 2 give End before Start each time.
    const Case cases[] = {
        {0, 0.1, true, {"Start"}},
        {0, 0.1, false, {}},
        {0.1, 0.25, false, {"Quarter"}},  // exactly on the event: counts once...
        {0.25, 0.5, false, {}},           // ...and not again
        {0.2, 2.3, false, {"Quarter", "End", "Start", "Quarter", "End", "Start", "Quarter"}},
        {0.9, 1.0, false, {"End", "Start"}},  // the loop point belongs to both cycles
        {1.0, 1.1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The results point at events owned by the clip, so the clip must stay alive while they
        // are read.
        std::vector<const AnimationEvent*> out;
        clip.CollectEvents(c.from, c.to, c.includeFrom, out);
        std::vector<std::string> names;
        for (auto* e : out) names.push_back(e->name);
        EXPECT_EQ(names, c.expected);
    }
    clip.loop = false;  // a clip that does not loop passes each event once, then never again
    std::vector<const AnimationEvent*> out;
    clip.CollectEvents(0.2, 5, false, out);
    // This call adds to the same vector. The total of two is Quarter and End from the first span,
    // with nothing from times past the end.
    clip.CollectEvents(5, 6, false, out);
    EXPECT_EQ(out.size(), 2u);
}

}  // namespace
}  // namespace ef::test
