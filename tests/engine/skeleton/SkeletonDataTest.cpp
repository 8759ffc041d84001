// The skeleton file loader: the shipped test skeleton loads whole, and every kind of broken file
// fails with a message naming the file and the missing bone, slot, skin or animation.
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/SkeletonData.hpp"

namespace ef::test {
namespace {

TEST(SkeletonData, TestSkeletonLoadsFromContentAndIsCached) {
    // Without this, a copy cached by an earlier test in the same process could be returned and the
    // file would not be read here.
    SkeletonData::ClearCache();
    auto loaded = SkeletonData::Load("test/walker");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Refers into the object held by `loaded`, so it stays valid only while that result lives.
    const SkeletonData& d = *loaded.value();
    EXPECT_EQ(d.name(), "test/walker");
    EXPECT_FLOAT_EQ(d.height(), 1.3f);
    EXPECT_EQ(d.bones().size(), 9u);
    // Bones refer to their parent by position in the bone list, the same index FindBone returns.
    EXPECT_EQ(d.bones()[size_t(d.FindBone("hand"))].parent, d.FindBone("armR"));
    EXPECT_EQ(d.slots().front().name, "armBack");  // draw order kept
    EXPECT_FLOAT_EQ(d.AnimationDuration("walk"), 0.8f);
    EXPECT_FLOAT_EQ(d.AnimationDuration("jump"), 0.6f);
    // An unknown animation gives -1 rather than 0, so callers can tell it from a very short one.
    // MixDuration uses the same marker for a pair with no mix entry.
    EXPECT_FLOAT_EQ(d.AnimationDuration("nope"), -1.0f);
    EXPECT_TRUE(d.HasSkin("Char/B1"));
    EXPECT_TRUE(d.HasSkin("default"));
    EXPECT_FLOAT_EQ(d.MixDuration("idle", "walk"), 0.15f);
    EXPECT_FLOAT_EQ(d.MixDuration("walk", "jump"), -1.0f);
    // "extends" copies the base part and the skin's own entries win.
    const SkeletonSkinData* b2 = d.FindSkin("Char/B2");
    ASSERT_NE(b2, nullptr);
    const SkeletonAttachment* head = b2->Find(d.FindSlot("head"), "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->sprite, "art/engine/examples/ember");
    EXPECT_FLOAT_EQ(b2->Find(d.FindSlot("body"), "body")->width, 0.34f);

    auto again = SkeletonData::Load("test/walker");
    ASSERT_TRUE(again.ok());
    // Comparing the raw pointers shows both loads share one object; equal contents alone would not
    // prove the cache was used.
    EXPECT_EQ(again.value().get(), loaded.value().get());
}

TEST(SkeletonData, MissingFileAndUnsafeNamesFail) {
    auto missing = SkeletonData::Load("test/no_such_skeleton");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("test/no_such_skeleton.skel.json: cannot find"),
              std::string::npos)
        << missing.error();
    // Names that climb with "..", start at the root, are empty or hold a backslash must be
    // refused. The check is non-fatal, so one accepted name does not hide the others.
    for (const char* bad : {"../secrets", "/etc/passwd", "test/../../x", "", "a\\b"}) {
        auto r = SkeletonData::Load(bad);
        EXPECT_FALSE(r.ok()) << bad;
    }
}

TEST(SkeletonData, AttachmentCornersFollowOffsetRotationAndScale) {
    // Parse works on text in memory, so no file is needed; the first argument is the name that
    // error messages are built from.
    auto parsed = SkeletonData::Parse("t", R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
        "skins": { "default": { "s": { "a": { "x": 1, "y": 2, "rotation": 90, "scaleX": 2, "width": 1, "height": 0.5 } } } }
    })");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const SkeletonAttachment* a = parsed.value()->defaultSkin().Find(0, "a");
    ASSERT_NE(a, nullptr);
    // 2 x 0.5 before turning; turned a quarter left, the top-left corner (-1, 0.25) goes to
    // (-0.25, -1) around the centre (1, 2).
    EXPECT_NEAR(a->corners[0].x, 0.75f, 1e-5f);
    EXPECT_NEAR(a->corners[0].y, 1.0f, 1e-5f);
    // Corner 2 is diagonally opposite corner 0: (1, -0.25) turned a quarter left becomes (0.25,
    // 1), and adding the centre (1, 2) gives (1.25, 3).
    EXPECT_NEAR(a->corners[2].x, 1.25f, 1e-5f);
    EXPECT_NEAR(a->corners[2].y, 3.0f, 1e-5f);
}

// One row of the table of broken files: a label printed when the row fails, the whole JSON text,
// and the part of the error that must appear.
struct BadFile {
    const char* what;
    std::string json;
    const char* message;  // expected inside the error
};

// A valid skeleton with one thing swapped: `from` replaced by `to`.
std::string Base(const std::string& from = "", const std::string& to = "") {
    // Replacements match this text character for character, so changing its spacing or member
    // order breaks the cases that search for it. The attachment "big" exists only in "Char/B1",
    // yet the "walk" key naming it is valid, because an attachment has to exist in some skin, not
    // in every one.
    std::string s = R"({
        "height": 1,
        "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1 } ],
        "slots": [ { "name": "body", "bone": "root", "attachment": "box" } ],
        "skins": {
            "default": { "body": { "box": { "width": 1, "height": 1 } } },
            "Char/B1": { "extends": ["default"], "body": { "big": { "width": 2, "height": 2 } } }
        },
        "animations": {
            "walk": {
                "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 10 } ] } },
                "slots": { "body": { "attachment": [ { "time": 0.2, "name": "big" } ] } },
                "events": [ { "time": 0.1, "name": "step" } ]
            },
            "idle": { "duration": 1 }
        },
        "mix": [ { "from": "walk", "to": "idle", "duration": 0.2 } ]
    })";
    if (!from.empty()) {
        // Only the first match is replaced, so a search text must be long enough to hit the
        // intended place. For example, "body" occurs in the slot list, both skins and the
        // animation, while "body" followed by "big" occurs only in "Char/B1".
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // A search text that is not found has already failed the test above; the guard keeps
        // replace from throwing on npos.
        if (at != std::string::npos) s.replace(at, from.size(), to);
    }
    return s;
}

TEST(SkeletonData, BrokenFilesFailWithFileAndName) {
    // The unmodified text must parse first, otherwise the rows below could fail for a reason
    // unrelated to their one change.
    ASSERT_TRUE(SkeletonData::Parse("t", Base()).ok()) << SkeletonData::Parse("t", Base()).error();
    // Some rows pin which complaint wins or where a limit lies. A second key at -0.5 is both
    // negative and earlier than the first key at 0, and the negative time is what gets reported.
    // An angle of 1e308 fits a double but exceeds the largest float, about 3.4e38, so it must be
    // refused rather than turned into infinity. Expected messages without the "t.skel.json" prefix
    // check only the inner part of the error.
    const BadFile cases[] = {
        {"not json", "{ \"bones\": [", "t.skel.json: not valid JSON"},
        {"no bones",
         Base(R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1 } ])",
              R"("bones": [])"),
         "t.skel.json: 'bones' must list at least the root bone"},
        {"unknown parent", Base(R"("parent": "root", "x": 1)", R"("parent": "torso")"),
         "t.skel.json: bone 'arm': no bone 'torso'"},
        {"slot on missing bone",
         Base(R"("bone": "root", "attachment")", R"("bone": "hip", "attachment")"),
         "t.skel.json: slot 'body': no bone 'hip'"},
        {"slot attachment nowhere", Base(R"("attachment": "box" })", R"("attachment": "cape" })"),
         "t.skel.json: slot 'body': no skin has the attachment 'cape'"},
        {"skin on missing slot", Base(R"("body": { "big")", R"("hat": { "big")"),
         "t.skel.json: skin 'Char/B1': no slot 'hat'"},
        {"extends missing skin", Base(R"("extends": ["default"])", R"("extends": ["Char/B0"])"),
         "t.skel.json: skin 'Char/B1': no skin 'Char/B0'"},
        {"attachment without size",
         Base(R"("big": { "width": 2, "height": 2 })", R"("big": { "width": 2 })"),
         "skin 'Char/B1': slot 'body': attachment 'big': 'height' is missing"},
        {"animation on missing bone", Base(R"("bones": { "arm")", R"("bones": { "leg")"),
         "t.skel.json: animation 'walk': no bone 'leg'"},
        {"animation on missing slot", Base(R"("slots": { "body")", R"("slots": { "cape")"),
         "t.skel.json: animation 'walk': no slot 'cape'"},
        {"attachment key nowhere", Base(R"("name": "big")", R"("name": "huge")"),
         "animation 'walk': slot 'body': attachment: key 0: no skin has the attachment 'huge'"},
        {"keys out of order",
         Base(R"({ "time": 0.5, "angle": 10 })", R"({ "time": -0.5, "angle": 10 })"),
         "animation 'walk': bone 'arm': rotate: key 1: 'time' must not be negative"},
        {"keys backwards",
         Base(R"({ "time": 0, "angle": 0 }, { "time": 0.5)",
              R"({ "time": 0.7, "angle": 0 }, { "time": 0.5)"),
         "rotate: key 1: keys must be in time order"},
        {"unknown curve", Base(R"("angle": 0 })", R"("angle": 0, "curve": "bouncy" })"),
         "rotate: key 0: unknown curve 'bouncy'"},
        {"bezier x outside", Base(R"("angle": 0 })", R"("angle": 0, "curve": [1.5, 0, 0.5, 1] })"),
         "bezier cx1 and cx2 must be within 0..1"},
        {"duration too short",
         Base(R"("idle": { "duration": 1 })",
              R"("walk2": { "duration": 0.1, "events": [ { "time": 0.3, "name": "x" } ] })"),
         "animation 'walk2': 'duration' 0.1 ends before its last key at 0.3"},
        {"key beyond an hour",
         Base(R"({ "time": 0.5, "angle": 10 })", R"({ "time": 1e30, "angle": 10 })"),
         "rotate: key 1: 'time' is 1e+30 s, more than the 3600 s an animation may last"},
        {"angle no float holds",
         Base(R"({ "time": 0.5, "angle": 10 })", R"({ "time": 0.5, "angle": 1e308 })"),
         "rotate: key 1: 'angle' is 1e+308, more than a float holds"},
        {"mix of missing animation", Base(R"("to": "idle")", R"("to": "run")"),
         "t.skel.json: mix 0: no animation 'run'"},
        {"typo member", Base(R"("height": 1,)", R"("heigth": 1,)"),
         "t.skel.json: unknown member 'heigth'"},
        {"bad colour", Base(R"("attachment": "box" })", R"("attachment": "box", "color": "red" })"),
         "slot 'body': 'color' must be \"#rrggbb\" or \"#rrggbbaa\""},
    };
    for (const BadFile& c : cases) {
        auto r = SkeletonData::Parse("t", c.json);
        // Fatal, because the next line reads the error, which only a failed result has. An
        // accepted broken file therefore ends the loop and the later rows are not tried.
        ASSERT_FALSE(r.ok()) << c.what;
        // A substring match, so the error may carry more context around the expected words.
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.what << ": " << r.error();
    }
}

// Inside "skins", "animations" and their nested maps the keys are names chosen by the file, so
// "comment" has to be skipped there explicitly or it would be taken for a skin, slot, bone or
// animation.
TEST(SkeletonData, CommentsAreIgnoredEverywhere) {
    auto r = SkeletonData::Parse("t", R"({
        "comment": "top",
        "bones": [ { "name": "root", "comment": "feet" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
        "skins": { "comment": "x", "default": { "comment": "y", "s": { "comment": "z", "a": { "width": 1, "height": 1 } } } },
        "animations": { "comment": "x", "a": { "bones": { "comment": "y" }, "slots": { "comment": "z" } } }
    })");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r.value()->HasAnimation("a"));
    // Shows the key was dropped, not stored as an animation that happens to be empty.
    EXPECT_FALSE(r.value()->HasAnimation("comment"));
}

}  // namespace
}  // namespace ef::test
