/*
 * Follows animation JSON from text to moving objects, and from faulty text to its error message. A
 * good file becomes a set of clips plus a controller; the controller goes to an Animator, and
 * frames are run so that the sprite, events, position and active flag can be read off the scene.
 * The same door file is also loaded through a scene file's controllerFile field, where sharing and
 * logging count. Faulty text goes straight to the parser. Relative paths need the working
 * directory to be the one that holds tests/.
 */
#include "AnimFixture.hpp"

#include <filesystem>

#include "engine/anim/AnimComponents.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneFile.hpp"

namespace ef::test {
namespace {

using anim_Loader = AnimFixture;

TEST_F(anim_Loader, FixtureFileDrivesAnAnimator) {
    auto set = AnimationLoader::LoadFile("tests/engine/anim/fixtures/door.json");
    ASSERT_TRUE(set.ok()) << set.error();
    ASSERT_EQ(set->clips.size(), 2u);
    EXPECT_EQ(set->FindClip("Closed")->length, 1);
    EXPECT_TRUE(set->FindClip("Closed")->loop);
    EXPECT_EQ(set->FindClip("Open")->events.at(0).name, "Clank");

    auto* sprite = door->AddComponent<FakeSprite>();
    auto* listener = door->AddComponent<Listener>();
    auto* animator = door->AddComponent<Animator>();
    animator->SetController(set->controller);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Closed");
    animator->SetBool("open", true);
    // This frame only takes the Closed to Open transition, so Open is entered at clip time 0 and
    // the first sprite shows. The clip time reached later is therefore counted from frame 2: n
    // frames in all give (n - 1) * 2/60 s.
    rt.RunFrames(1);
    EXPECT_EQ(sprite->sprite, "door_0");
    rt.RunFrames(9);  // Open plays at speed 2: 0.3 s of a 0.5 s clip
    EXPECT_EQ(sprite->sprite, "door_1");
    // Frame 9 is the eighth step of Open and carries clip time from 7/30 s to 8/30 s, so Clank has
    // to lie in that span. A change to the clip's speed or to the frame in which the transition is
    // taken moves this number.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Clank@9"}));
    // smooth from 0 to -2: 3s^2 - 2s^3 at s = 0.6
    EXPECT_NEAR(left->transform().localPosition().x, -2 * 0.648f, 1e-4f);
    EXPECT_TRUE(mask->activeSelf());
    // Six more frames add 0.2 s at speed 2 and bring Open to 0.5 s, the end of the clip, by which
    // time its active curve has switched Mask off.
    rt.RunFrames(6);
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(anim_Loader, SceneFilesGiveAnAnimatorItsControllerByFile) {
    // The options keep only a pointer to this registry, so it must outlive the LoadSceneJson call.
    ComponentRegistry registry;
    RegisterAnimComponents(registry);
    // The path is absolute so that it does not depend on how a relative controllerFile is
    // resolved.
    const std::string doorFile = std::filesystem::absolute("tests/engine/anim/fixtures/door.json");
    // The path is pasted between JSON quotes without escaping, so it must hold no quote or
    // backslash. B leaves out speed, while C names a file that cannot be loaded.
    const std::string json = R"({"objects": [
        {"name": "A", "components": [{"type": "Animator", "fields": {"controllerFile": ")" +
                             doorFile + R"(", "speed": 2}}]},
        {"name": "B", "components": [{"type": "Animator", "fields": {"controllerFile": ")" +
                             doorFile + R"("}}]},
        {"name": "C", "components": [{"type": "Animator",
                                      "fields": {"controllerFile": "anim/none.json"}}]}]})";
    SceneFileOptions options;
    options.registry = &registry;
    // Capturing starts before the load, because the broken file may be reported during the load or
    // in the frame that follows, and the count of one below covers both.
    log::LogCapture capture;
    Scene& s = *rt.scenes().activeScene();
    ASSERT_TRUE(LoadSceneJson(json, "animators.json", s, options).ok());
    auto* a = s.Find("A")->GetComponent<Animator>();
    auto* b = s.Find("B")->GetComponent<Animator>();
    ASSERT_TRUE(a->controller());
    EXPECT_EQ(a->controller(), b->controller()) << "one file, one shared controller";
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Closed");
    EXPECT_EQ(a->speed, 2);
    // C has no controller, and this frame makes it go through an update in that condition. It must
    // stay without a state and add no second log entry.
    rt.RunFrames(1);
    EXPECT_FALSE(s.Find("C")->GetComponent<Animator>()->hasState());
    ASSERT_EQ(capture.Entries().size(), 1u) << "the broken file is named once";
    EXPECT_NE(capture.Texts()[0].find("anim/none.json"), std::string::npos) << capture.Texts()[0];
}

TEST_F(anim_Loader, ErrorsSayWhereAndWhat) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each expected text is looked for anywhere in the message, so rows may leave out the file or
    // clip prefix once other rows have covered it. Each input has one intended mistake, which
    // keeps the result independent of the order in which the parser makes its checks.
    const Case cases[] = {
        {"{", "x.json: not valid JSON"},
        {R"({"clip": []})", "x.json: unknown member 'clip'"},
        {R"({"clips": [{"length": 1}]})", "x.json: clips[0]: 'name' is missing"},
        {R"({"clips": [{"name": "A", "lenght": 1}]})",
         "x.json: clips[0] 'A': unknown member 'lenght'"},
        {R"({"clips": [{"name": "A", "length": -1}]})",
         "x.json: clips[0] 'A': 'length' must not be negative"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localScale", "keys": [{"t": "0", "v": 1}]}]}]})",
         "x.json: clips[0] 'A': curves[0]: keys[0]: 't' must be a number"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localScale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": "x"}]}]}]})",
         "curves[0]: keys[1]: 'v' is a string but the curve's first key is a number"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "active", "keys": [{"t": 0, "v": 1}]}]}]})",
         "clips[0] 'A': curves[0]: 'active' takes true/false keys"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "alpha", "keys": [{"t": 0, "v": 1}]}]}]})",
         "property 'alpha' is neither built in nor of the form Type.property"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "X.a", "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 1}]}]}]})",
         "keys[1]: t 0.2 is before the previous key's 0.5"},
        {R"({"clips": [{"name": "A", "length": 0.5, "events": [{"t": 0.8, "name": "E"}]}]})",
         "clips[0] 'A': a key or event at 0.8 s lies beyond the clip's length of 0.5 s"},
        {R"({"clips": [{"name": "A"}, {"name": "A"}]})",
         "x.json: clips[1]: clip 'A' is declared twice"},
        {R"({"clips": [{"name": "A"}], "controller": {"states": [{"name": "S", "clip": "B"}]}})",
         "x.json: controller: states[0]: clip 'B' is not in this file"},
        {R"({"clips": [{"name": "A"}], "controller": {"states": [{"name": "S", "clip": "A"}], "transitions": [{"from": "S", "to": "T"}]}})",
         "controller: transitions[0]: 'to' state 'T' is not a state"},
        {R"({"clips": [{"name": "A"}], "controller": {"states": [{"name": "S", "clip": "A"}], "transitions": [{"from": "*", "to": "S", "conditions": [{"param": "go"}]}]}})",
         "controller: transitions[0]: conditions[0]: 'go' is not a parameter"},
        {R"({"clips": [{"name": "A"}], "controller": {"states": [{"name": "S", "clip": "A"}], "transitions": [{"from": "S", "to": "S"}]}})",
         "controller: transition S -> S has neither a condition nor an exit time, so it would fire "
         "at once"},
        {R"({"clips": [{"name": "A"}], "controller": {"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "S", "clip": "A"}]}})",
         "controller: parameters[0]: 'type' must be \"bool\" or \"trigger\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Parse is given the text itself; "x.json" serves as the name that the messages begin
        // with.
        auto r = AnimationLoader::Parse(c.json, "x.json");
        // This has to be an ASSERT, since a result that succeeded has no error text for the next
        // line to read.
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
    auto missing = AnimationLoader::LoadFile("tests/engine/anim/fixtures/none.json");
    ASSERT_FALSE(missing.ok());
    // The whole message is compared here: the path is repeated just as it was passed in, not
    // shortened to the file name.
    EXPECT_EQ(missing.error(), "tests/engine/anim/fixtures/none.json: cannot open the file");
}

}  // namespace
}  // namespace ef::test
