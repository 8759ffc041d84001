// The skeleton runtime without a scene: pose math, keyframe curves, tracks (loop, speed,
// completion, events, queues), cross-fades and skins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonPlayer.hpp"

namespace ef::test {
namespace {

// root > arm (1 unit right, turned 90) > hand (2 units along the arm). Slots: a box on the
// arm and on the hand, a hat only the "Char/" parts bring, a weapon only "Weapon/W" brings.
const char* kRig = R"({
    "bones": [
        { "name": "root" },
        { "name": "arm", "parent": "root", "x": 1, "rotation": 90 },
        { "name": "hand", "parent": "arm", "x": 2 }
    ],
    "slots": [
        { "name": "armBox", "bone": "arm", "attachment": "box" },
        { "name": "handBox", "bone": "hand", "attachment": "box" },
        { "name": "hat", "bone": "root", "attachment": "hat" },
        { "name": "weapon", "bone": "hand", "attachment": "sword" }
    ],
    "skins": {
        "default": {
            "armBox": { "box": { "width": 1, "height": 1 } },
            "handBox": { "box": { "width": 1, "height": 1 } }
        },
        "Char/A": {
            "hat": { "hat": { "width": 0.5, "height": 0.5, "color": "#ff0000" } },
            "armBox": { "box": { "width": 1, "height": 1, "color": "#00ff00" } }
        },
        "Char/B": { "armBox": { "box": { "width": 1, "height": 1, "color": "#0000ff" } } },
        "Weapon/W": { "weapon": { "sword": { "width": 0.1, "height": 1 } } }
    },
    "animations": {
        "turn": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
        "beats": {
            "duration": 1,
            "events": [ { "time": 0, "name": "start" }, { "time": 0.5, "name": "mid" }, { "time": 1, "name": "end" } ]
        },
        "reach": { "bones": { "hand": { "translate": [ { "time": 0, "x": 1 } ] } }, "duration": 1 },
        "hold90": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 90 } ] } }, "duration": 1 },
        "fade": {
            "duration": 1,
            "slots": {
                "armBox": {
                    "color": [ { "time": 0, "color": "#ffffff" }, { "time": 1, "color": "#000000" } ],
                    "attachment": [ { "time": 0.5, "name": null } ]
                }
            }
        },
        "grow": { "bones": { "arm": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 3, "y": 0.5 } ] } } }
    },
    "mix": [ { "from": "reach", "to": "turn", "duration": 0.8 } ]
})";

std::shared_ptr<const SkeletonData> Rig() {
    auto r = SkeletonData::Parse("rig", kRig);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : nullptr;
}

struct SkeletonPlayerTest : ::testing::Test {
    SkeletonPlayer p;
    std::vector<std::string> heard;  // "event" names and "complete:<animation>"
    void SetUp() override {
        p.SetData(Rig());
        ASSERT_NE(p.data(), nullptr);
        p.onEvent = [this](SkeletonTrack&, std::string_view e) { heard.emplace_back(e); };
        p.onComplete = [this](SkeletonTrack& t) { heard.push_back("complete:" + t.animation); };
    }
    const SkeletonBonePose& Bone(const char* name) { return *p.FindBone(name); }
    const SkeletonSlotPose& Slot(const char* name) { return *p.FindSlot(name); }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        std::vector<SkeletonDrawItem> items;
        p.CollectDrawItems(items);
        for (const auto& i : items)
            for (size_t s = 0; s < p.slots().size(); ++s)
                if (p.slots()[s].attachment == i.attachment)
                    out.push_back(p.data()->slots()[s].name);
        return out;
    }
};

TEST_F(SkeletonPlayerTest, SetupPoseComposesTheHierarchy) {
    const SkeletonBonePose& arm = Bone("arm");
    const SkeletonBonePose& hand = Bone("hand");
    EXPECT_NEAR(arm.worldX, 1, 1e-5f);
    EXPECT_NEAR(arm.worldY, 0, 1e-5f);
    EXPECT_NEAR(arm.WorldRotation(), 90, 1e-4f);
    // Two units along an arm that points up.
    EXPECT_NEAR(hand.worldX, 1, 1e-5f);
    EXPECT_NEAR(hand.worldY, 2, 1e-5f);
    EXPECT_NEAR(hand.WorldRotation(), 90, 1e-4f);

    // By hand: the root moves, the arm stretches along its own x.
    p.bones()[0].x = 0.5f;
    p.bones()[1].scaleX = 2;
    p.UpdateWorldTransforms();
    EXPECT_NEAR(Bone("hand").worldX, 1.5f, 1e-5f);
    EXPECT_NEAR(Bone("hand").worldY, 4, 1e-5f);
    // A box on the hand is drawn around the hand, turned with it.
    std::vector<SkeletonDrawItem> items;
    p.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 2u);  // no hat and no weapon in the default skin
    const Vec2 topLeft = items[1].corners[0];
    EXPECT_NEAR(topLeft.x, 1.5f - 0.5f, 1e-5f);  // the box's top (+y) now points to -x
    EXPECT_NEAR(topLeft.y, 4 - 1.0f, 1e-5f);     // x (width) is stretched by the arm: 2 x 0.5

    p.SetToSetupPose();
    EXPECT_NEAR(Bone("hand").worldY, 2, 1e-5f);
}

TEST_F(SkeletonPlayerTest, KeysAddToSetupAndScaleMultiplies) {
    p.SetAnimation(0, "turn", false);
    p.Update(0.5f);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 45, 1e-4f);
    p.SetAnimation(0, "grow", false);
    p.Update(0.5f);
    EXPECT_NEAR(Bone("arm").rotation, 90, 1e-4f);  // "turn" no longer plays: back to set-up
    EXPECT_NEAR(Bone("arm").scaleX, 2, 1e-5f);
    EXPECT_NEAR(Bone("arm").scaleY, 0.75f, 1e-5f);
    p.Update(5);  // holds the last key
    EXPECT_NEAR(Bone("arm").scaleX, 3, 1e-5f);
}

struct CurveCase {
    const char* curve;
    float time;
    float expected;  // degrees added by the key pair 0 -> 100 over 1 s
    float tolerance;
};

TEST(SkeletonCurves, ShapeTheSegmentToTheNextKey) {
    const CurveCase cases[] = {
        {R"("linear")", 0.25f, 25, 1e-3f},
        {R"("stepped")", 0.25f, 0, 1e-3f},
        {R"("stepped")", 0.999f, 0, 1e-3f},
        {R"("stepped")", 1.0f, 100, 1e-3f},
        {R"("smooth")", 0.25f, 15.625f, 1e-3f},
        {R"("smooth")", 0.5f, 50, 1e-3f},
        {R"([0.42, 0, 0.58, 1])", 0.5f, 50, 0.05f},     // symmetric ease: the middle stays
        {R"([0.42, 0, 0.58, 1])", 0.2f, 8.2f, 0.5f},    // slow start
        {R"([0, 0, 1, 1])", 0.3f, 30, 0.05f},           // control points on the diagonal: linear
        {R"([0.3, 0, 0.6, 1.4])", 0.8f, 106.2f, 0.1f},  // overshoot
        {R"("linear")", -1, 0, 1e-3f},                  // before the first key: its value
        {R"("linear")", 9, 100, 1e-3f},                 // after the last
    };
    for (const CurveCase& c : cases) {
        const std::string json =
            std::string(R"({ "bones": [ { "name": "root" } ], "animations": { "a": {
            "bones": { "root": { "rotate": [ { "time": 0, "angle": 0, "curve": )") +
            c.curve + R"( }, { "time": 1, "angle": 100 } ] } } } } })";
        auto data = SkeletonData::Parse("c", json);
        ASSERT_TRUE(data.ok()) << data.error();
        SkeletonPlayer p;
        p.SetData(data.value());
        SkeletonTrack* t = p.SetAnimation(0, "a", false);
        ASSERT_NE(t, nullptr);
        t->trackTime = c.time;
        p.ApplyCurrentPose();
        EXPECT_NEAR(p.bones()[0].rotation, c.expected, c.tolerance) << c.curve << " at " << c.time;
    }
}

TEST_F(SkeletonPlayerTest, SlotColourAndAttachmentKeys) {
    p.SetAnimation(0, "fade", false);
    p.Update(0.25f);
    EXPECT_NEAR(Slot("armBox").color.r, 0.75f, 1e-5f);
    EXPECT_EQ(Slot("armBox").attachmentName, "box");  // before its first key: set-up attachment
    p.Update(0.25f);
    EXPECT_EQ(Slot("armBox").attachmentName, "");
    EXPECT_EQ(Slot("armBox").attachment, nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"handBox"}));
    // Another animation starts from the set-up pose again.
    p.SetAnimation(0, "turn", false);
    p.Update(0);
    EXPECT_EQ(Slot("armBox").attachmentName, "box");
    EXPECT_EQ(Slot("armBox").color, Color::White());
}

TEST_F(SkeletonPlayerTest, SpeedIsSkeletonTimesTrack) {
    SkeletonTrack* t = p.SetAnimation(0, "turn", true);
    p.timeScale = 2;
    t->timeScale = 0.75f;
    p.Update(0.2f);
    EXPECT_NEAR(t->trackTime, 0.3f, 1e-6f);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 27, 1e-3f);
    p.Update(0.5f);  // 1.05 s: looped
    EXPECT_NEAR(t->AnimationTime(), 0.05f, 1e-5f);
    EXPECT_FALSE(t->IsComplete());
}

TEST_F(SkeletonPlayerTest, EventsAndCompletionInOrderOncePerPass) {
    SkeletonTrack* t = p.SetAnimation(0, "beats", false);
    int trackCompletions = 0;
    t->onComplete = [&](SkeletonTrack&) { ++trackCompletions; };
    p.Update(0.25f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"start"}));  // an event at 0 fires on the first update
    p.Update(0.25f);                                 // lands exactly on 0.5
    p.Update(0.25f);
    p.Update(0.5f);
    p.Update(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "mid", "end", "complete:beats"}));
    EXPECT_EQ(trackCompletions, 1);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(SkeletonPlayerTest, LoopingEventsKeepOrderAcrossTheWrap) {
    struct Case {
        std::vector<float> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
         {"start", "mid", "end", "complete:beats", "start", "mid", "end", "complete:beats",
          "start"}},
        // One long frame over two and a half passes loses nothing and keeps the order.
        {{2.6f},
         {"start", "mid", "end", "complete:beats", "start", "mid", "end", "complete:beats", "start",
          "mid"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        p.SetAnimation(0, "beats", true);
        for (float s : c.steps) p.Update(s);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(SkeletonPlayerTest, CompletionCallbackMayChainOnTheSameTrack) {
    SkeletonTrack* beats = p.SetAnimation(0, "beats", true);
    beats->onComplete = [this](SkeletonTrack&) { p.SetAnimation(0, "turn", false); };
    p.Update(1.2f);  // completes at 1.0; the next pass's "start" belongs to an animation no longer
                     // playing
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "mid", "end", "complete:beats"}));
    ASSERT_NE(p.GetCurrent(0), nullptr);
    EXPECT_EQ(p.GetCurrent(0)->animation, "turn");
    p.Update(0.5f);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 45, 1e-3f);
}

TEST_F(SkeletonPlayerTest, MissingAnimationWarnsOnceAndKeepsPlaying) {
    p.SetAnimation(0, "turn", true);
    p.Update(0.5f);
    log::LogCapture capture;
    EXPECT_EQ(p.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(p.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(p.AddAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(capture.Count("rig: no animation \"fly\""), 1);
    EXPECT_EQ(p.SetAnimation(99, "turn", true), nullptr);
    EXPECT_EQ(capture.Count("rig: track 99 is outside 0..15"), 1);
    p.Update(0.1f);
    EXPECT_EQ(p.GetCurrent(0)->animation, "turn");
    EXPECT_NEAR(Bone("arm").rotation, 90 + 54, 1e-3f);
}

TEST_F(SkeletonPlayerTest, QueuedAnimationStartsAfterTheCurrentEndsPlusDelay) {
    p.SetAnimation(0, "beats", false);
    SkeletonTrack* next = p.AddAnimation(0, "turn", false, 0.5f);
    p.Update(1.0f);
    EXPECT_EQ(p.GetCurrent(0)->animation, "beats");
    p.Update(0.4f);
    EXPECT_EQ(p.GetCurrent(0)->animation, "beats");
    p.Update(0.2f);
    ASSERT_EQ(p.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime, 0.1f, 1e-5f);

    // Behind a loop: at the end of the pass that is playing.
    p.SetAnimation(0, "beats", true);
    p.Update(1.3f);
    SkeletonTrack* after = p.AddAnimation(0, "turn", false);
    p.Update(0.6f);
    EXPECT_EQ(p.GetCurrent(0)->animation, "beats");
    p.Update(0.2f);
    EXPECT_EQ(p.GetCurrent(0), after);

    // On an empty track: after the delay, the pose untouched meanwhile.
    p.ClearTracks();
    p.SetToSetupPose();
    SkeletonTrack* later = p.AddAnimation(1, "turn", false, 0.5f);
    p.Update(0.25f);
    EXPECT_NEAR(Bone("arm").rotation, 90, 1e-4f);
    p.Update(0.5f);
    EXPECT_EQ(p.GetCurrent(1), later);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 22.5f, 1e-3f);
}

TEST_F(SkeletonPlayerTest, HigherTracksOverrideOnlyWhatTheyKey) {
    p.SetAnimation(0, "turn", true);
    p.SetAnimation(1, "reach", true);
    p.Update(0.5f);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 45, 1e-3f);
    EXPECT_NEAR(Bone("hand").x, 3, 1e-5f);
    p.SetAnimation(1, "hold90", true);
    p.Update(0.1f);
    EXPECT_NEAR(Bone("arm").rotation, 180, 1e-3f);
    EXPECT_NEAR(Bone("hand").x, 2, 1e-5f);
    p.ClearTrack(1);
    p.Update(0.1f);
    EXPECT_NEAR(Bone("arm").rotation, 90 + 63, 1e-3f);
}

TEST_F(SkeletonPlayerTest, MixCrossFadesAndEasesOutgoingBonesHome) {
    p.defaultMix = 0.4f;
    p.SetAnimation(0, "hold90", true);
    p.Update(0.1f);
    p.SetAnimation(0, "reach", true);
    p.Update(0.2f);  // half-way
    EXPECT_NEAR(Bone("arm").rotation, 90 + 45,
                1e-3f);  // "reach" does not key the arm: eases to set-up
    EXPECT_NEAR(Bone("hand").x, 2.5f, 1e-5f);
    p.Update(0.2f);
    EXPECT_NEAR(Bone("arm").rotation, 90, 1e-3f);
    EXPECT_NEAR(Bone("hand").x, 3, 1e-5f);

    // The file's time for the pair wins over defaultMix.
    SkeletonTrack* turn = p.SetAnimation(0, "turn", false);
    EXPECT_FLOAT_EQ(turn->mixDuration, 0.8f);
    p.Update(0.4f);
    EXPECT_NEAR(Bone("hand").x, 2.5f, 1e-5f);
    // The outgoing animation's events stay quiet; only the incoming one is heard.
    heard.clear();
    p.defaultMix = 0.5f;
    p.SetAnimation(0, "beats", true);
    p.Update(0.1f);
    p.SetAnimation(0, "turn", false);
    p.Update(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "complete:turn"}));
}

TEST_F(SkeletonPlayerTest, SkinsComposeByGroup) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox"}));

    ASSERT_TRUE(p.SetSkin("Char/A+Weapon/W"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox", "hat", "weapon"}));
    EXPECT_EQ(Slot("armBox").attachment->color, (Color{0, 1, 0, 1}));  // the part's own box
    EXPECT_EQ(p.skin().parts(), (std::vector<std::string>{"Char/A", "Weapon/W"}));

    // A new body drops everything the old one brought (its hat too) and keeps the weapon.
    SkeletonSkin skin = p.skin();
    skin.AddSkin(*p.data(), "Char/B");
    p.SetSkin(skin);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox", "weapon"}));
    EXPECT_EQ(Slot("armBox").attachment->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(p.skin().parts(), (std::vector<std::string>{"Weapon/W", "Char/B"}));

    ASSERT_TRUE(p.SetSkin("Char/A"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox", "hat"}));
}

TEST_F(SkeletonPlayerTest, UnknownSkinWarnsAndFallsBackToDefault) {
    ASSERT_TRUE(p.SetSkin("Char/A"));
    log::LogCapture capture;
    EXPECT_FALSE(p.SetSkin("Char/Z"));
    EXPECT_EQ(capture.Count("rig: no skin \"Char/Z\""), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox"}));
    // A composed skin leaves the unknown part out and keeps the rest.
    EXPECT_FALSE(p.SetSkin("Char/A+Weapon/Q"));
    EXPECT_EQ(capture.Count("rig: no skin \"Weapon/Q\""), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"armBox", "handBox", "hat"}));
}

TEST_F(SkeletonPlayerTest, CallbacksMayReplaceTheDataMidUpdate) {
    p.SetAnimation(0, "beats", true);
    auto other = Rig();
    p.onEvent = [&](SkeletonTrack&, std::string_view e) {
        heard.emplace_back(e);
        if (e == "mid") p.SetData(other);
    };
    p.Update(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "mid"}));
    EXPECT_EQ(p.data(), other.get());
    EXPECT_EQ(p.GetCurrent(0), nullptr);
    p.Update(1);  // nothing left playing, nothing heard
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SkeletonPlayerTest, BoundsCoverWhatIsDrawnAndMirror) {
    Rect r;
    ASSERT_TRUE(p.Bounds(r));
    // Arm box around (1, 0), hand box around (1, 2), each 1 x 1.
    EXPECT_NEAR(r.x, 0.5f, 1e-5f);
    EXPECT_NEAR(r.y, -0.5f, 1e-5f);
    EXPECT_NEAR(r.width, 1, 1e-5f);
    EXPECT_NEAR(r.height, 3, 1e-5f);
    ASSERT_TRUE(p.Bounds(r, true));
    EXPECT_NEAR(r.x, -1.5f, 1e-5f);
    p.SetData(nullptr);
    EXPECT_FALSE(p.Bounds(r));
}

}  // namespace
}  // namespace ef::test
