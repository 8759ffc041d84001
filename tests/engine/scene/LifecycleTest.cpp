/*
 * Pins down which lifecycle handlers run, in what order and in which frame, by comparing a shared
 * journal of calls with an expected list. Recorders attached through Fixture::Add write to that
 * journal while the tests build scenes, toggle, destroy or re-parent objects and step the runtime.
 * Awake and OnEnable come as soon as an object is live and active, Start waits for a frame, and
 * destruction waits for the end of one. Tests therefore step a frame before reading results that
 * are deferred.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"
#include "tests/engine/scene/Recorder.hpp"

namespace ef::test {
namespace {

using Calls = std::vector<std::string>;

// Records before Awake runs: components are constructed, then configured, then attached; the
// journal must be set before attach, so these tests build inside a scene builder.
struct Fixture : ::testing::Test {
    Journal j;  // outlives the runtime: scene teardown still writes to it
    Runtime rt;

    Scene& LoadEmpty() {
        rt.scenes().Register(0, "Empty", [](Scene&) { return Status{}; });
        EXPECT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        return *rt.scenes().activeScene();
    }
    // Ownership moves to the game object, so the returned pointer is only good while that object
    // lives. An empty label makes the journal use the object's name; frames turns on the three
    // per-frame entries.
    Recorder* Add(GameObject* go, std::string label = {}, bool frames = false) {
        auto rec = std::make_unique<Recorder>();
        rec->journal = &j;
        rec->label = std::move(label);
        rec->recordFrames = frames;
        return static_cast<Recorder*>(go->AddComponent(std::move(rec)));
    }
};

TEST_F(Fixture, OrderWithinOneObjectAcrossItsLife) {
    Scene& s = LoadEmpty();
    GameObject* a = s.CreateGameObject("A");
    Add(a, "A", true);
    rt.Frame(0.02);  // exactly one fixed step
    // Destroy only marks the object here. The zero-length frame that follows frees it, which is
    // where OnDisable and OnDestroy are written.
    GameObject::Destroy(a);
    rt.Frame(0.0);
    // The destroyed object gets no further update in the frame that frees it.
    EXPECT_EQ(j.calls, (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                              "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Fixture, SceneBuildRunsEveryAwakeAfterTheWholeSceneExistsAndStartAfterAll) {
    rt.scenes().Register(0, "Built", [this](Scene& s) {
        GameObject* a = s.CreateGameObject("A");
        Add(a);
        GameObject* b = s.CreateGameObject("B", &a->transform());
        Add(b);
        GameObject* c = s.CreateGameObject("C");
        // C is switched off before its recorder is attached, so it must leave no entry in either
        // list below.
        c->SetActive(false);
        Add(c);
        EXPECT_TRUE(j.calls.empty()) << "no handler may run while the scene is being built";
        return Status{};
    });
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
    // Awake and OnEnable run as a pair for each object, parent before child, rather than all
    // Awakes followed by all OnEnables.
    EXPECT_EQ(j.calls, (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    j.Clear();
    rt.RunFrames(1);
    EXPECT_EQ(j.calls, (Calls{"A.Start", "B.Start"}));
}

TEST_F(Fixture, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child)> act;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"deactivating the parent disables the child",
         [](GameObject* p, GameObject*) { p->SetActive(false); },
         {"P.OnDisable", "C.OnDisable"}},
        {"reactivating runs OnEnable again without Awake",
         [](GameObject* p, GameObject*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
        {"a child inactive by itself stays silent when the parent toggles",
         [](GameObject* p, GameObject* c) {
             // The child's own flag goes off first, so neither toggle of the parent changes the
             // child's effective state and C is written just once.
             c->SetActive(false);
             p->SetActive(false);
             p->SetActive(true);
         },
         {"C.OnDisable", "P.OnDisable", "P.OnEnable"}},
        {"disabling a component only touches that component",
         [](GameObject* p, GameObject*) { p->GetComponent<Recorder>()->SetEnabled(false); },
         {"P.OnDisable"}},
        {"destroying the parent takes the child: all disables, then all destroys",
         [](GameObject* p, GameObject*) { GameObject::Destroy(p); },
         {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
        {"re-parenting under an inactive object disables",
         [](GameObject*, GameObject* c) {
             // Off carries no recorder, so the only entry comes from C, which is still active by
             // itself but now sits under an inactive parent.
             GameObject* off = c->scene()->CreateGameObject("Off");
             off->SetActive(false);
             c->transform().SetParent(&off->transform());
         },
         {"C.OnDisable"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Scene& s = LoadEmpty();
        GameObject* p = s.CreateGameObject("P");
        GameObject* c = s.CreateGameObject("C", &p->transform());
        Add(p, "P");
        Add(c, "C");
        // This frame gets Start out of the way; without it, Start would turn up among the calls of
        // the case being tested.
        rt.RunFrames(1);
        j.Clear();
        tc.act(p, c);
        // Most cases have written their calls by now, but the destroy case needs this frame to end
        // before its calls appear.
        rt.RunFrames(1);
        EXPECT_EQ(j.calls, tc.expected);
        j.Clear();
    }
}

TEST_F(Fixture, AwakeOfAnInactiveObjectWaitsForItsFirstActivation) {
    Scene& s = LoadEmpty();
    GameObject* a = s.CreateGameObject("A");
    a->SetActive(false);
    Add(a);
    // Two whole frames pass to show that Awake is held back by the inactive state, not just
    // delayed by a frame.
    rt.RunFrames(2);
    EXPECT_TRUE(j.calls.empty());
    a->SetActive(true);
    rt.RunFrames(1);
    EXPECT_EQ(j.calls, (Calls{"A.Awake", "A.OnEnable", "A.Start"}));
}

// Adds a new object (with a recorder) from its Update, once.
class Spawner : public Component {
    EF_COMPONENT(Spawner)
  public:
    std::function<void()> onUpdate;
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // set a new onUpdate for the next frame. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    void Update() override {
        if (onUpdate) {
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f();
        }
    }
};

TEST_F(Fixture, AddingAndDestroyingDuringUpdateIsSafe) {
    Scene& s = LoadEmpty();
    GameObject* a = s.CreateGameObject("A");
    GameObject* victim = s.CreateGameObject("Victim");
    Add(victim, "Victim", true);
    auto* sp = a->AddComponent<Spawner>();
    // The expected Victim.Update depends on Victim's recorder updating before this spawner, which
    // is attached after it. Once destroyed here, Victim misses its LateUpdate. The captures are by
    // reference, so the frame that runs this must come while the locals are in scope.
    sp->onUpdate = [&] {
        GameObject* n = s.CreateGameObject("New");
        Add(n, "New", true);
        GameObject::Destroy(victim);
    };
    rt.Frame(0.0);
    // The victim stays valid until the end of the frame but gets no further handler; the new
    // object starts next frame.
    EXPECT_EQ(j.calls,
              (Calls{"Victim.Awake", "Victim.OnEnable", "Victim.Start", "Victim.Update",
                     "New.Awake", "New.OnEnable", "Victim.OnDisable", "Victim.OnDestroy"}));
    j.Clear();
    rt.Frame(0.0);
    EXPECT_EQ(j.calls, (Calls{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(Fixture, RefReadsNullOnlyAfterTheDeferredDestroy) {
    Scene& s = LoadEmpty();
    GameObject* a = s.CreateGameObject("A");
    Recorder* r = Add(a);
    Ref<GameObject> ra(a);
    Ref<Recorder> rr(r);
    // A handle to the base type made from a derived one must go null together with the handle it
    // came from.
    Ref<Component> rc = rr;
    GameObject::Destroy(a);
    EXPECT_EQ(ra.Get(), a) << "still alive until the end of the frame";
    rt.RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rc);
    // A new object reusing the slot is not reachable through the old handle.
    GameObject* b = s.CreateGameObject("B");
    EXPECT_FALSE(ra);
    EXPECT_NE(ra.Get(), b);
}

TEST_F(Fixture, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Scene& s = LoadEmpty();
    struct Counter : Component {
        EF_COMPONENT(Counter)
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    auto* c = s.CreateGameObject("C")->AddComponent<Counter>();
    rt.RunFrames(60);  // one second at 60 fps: 50 fixed steps of 0.02 s
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frames, 60);
    // At scale zero no scaled time builds up, so fixed steps stop, while Update still runs once a
    // frame.
    Time::SetTimeScale(0);
    rt.RunFrames(60);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frames, 120);
    // 120 frames at 1/60 s are 2 s of real time, but only the first 60 counted towards scaled
    // time.
    EXPECT_NEAR(Time::RealSinceStart(), 2.0, 1e-6);
    EXPECT_NEAR(Time::SinceStart(), 1.0, 1e-6);
    // A stall is clamped to the maximum frame time.
    Time::SetTimeScale(1);
    rt.Frame(10.0);
    // 1/3 s divided by 0.02 s is 16.67, and only the 16 whole steps run.
    EXPECT_EQ(c->fixed, 50 + 16);  // 1/3 s of steps
}

}  // namespace
}  // namespace ef::test
