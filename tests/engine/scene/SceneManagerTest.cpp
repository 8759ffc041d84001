/*
 * Drives scene loading through a live Runtime: scenes are registered with a builder callback under
 * a build index or a bare name, a load is requested, and frames are run so the request can take
 * effect. A builder fills the Scene it is given and returns a Status, which decides whether the
 * load succeeds. Objects carrying the recording component write their name to a fixture-owned list
 * when destroyed, so the tests can tell a replaced scene from one that survived or never came
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

namespace ef::test {
namespace {

// Appends its object's name to an external list on destruction. The pointer is not owned and
// starts null, in which case nothing is recorded.
struct Tagged : Component {
    EF_COMPONENT(Tagged)
    std::vector<std::string>* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) destroyed->push_back(gameObject().name);
    }
};

struct SceneManagerTest : ::testing::Test {
    std::vector<std::string> destroyed;  // outlives the runtime's scenes
    // Declared after the list because members are destroyed in reverse order: an OnDestroy that
    // runs during the runtime's own teardown still finds a valid vector to push into.
    Runtime rt;

    SceneBuilder Named(std::string objectName) {
        // The name is captured by value because the builder runs at load time, long after Named
        // has returned.
        return [this, objectName](Scene& s) {
            s.CreateGameObject(objectName)->AddComponent<Tagged>()->destroyed = &destroyed;
            return Status{};
        };
    }
};

TEST_F(SceneManagerTest, LoadsByIndexAndNameAtTheEndOfTheFrame) {
    rt.scenes().Register(0, "Splash", Named("S"));
    rt.scenes().Register(1, "Home", Named("H"));
    rt.scenes().RegisterNamed("Arena", Named("X"));
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());

    EXPECT_TRUE(rt.scenes().LoadScene(1));
    EXPECT_EQ(rt.scenes().activeScene()->name(), "Splash")
        << "the load waits for the end of the frame";
    rt.RunFrames(1);
    EXPECT_EQ(rt.scenes().activeScene()->name(), "Home");
    EXPECT_EQ(rt.scenes().activeScene()->buildIndex(), 1);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"S"}));

    EXPECT_TRUE(rt.scenes().LoadScene("Arena"));
    rt.RunFrames(1);
    // Find takes the name of the object the builder made, "X", not the scene's name "Arena".
    EXPECT_NE(rt.scenes().Find("X"), nullptr);

    log::LogCapture cap;
    EXPECT_FALSE(rt.scenes().LoadScene(7));
    EXPECT_TRUE(cap.Contains("build index 7"));
}

TEST_F(SceneManagerTest, AStandInLoadsUntilTheRealSceneReplacesIt) {
    rt.scenes().Register(1, "Home", Named("H"));
    rt.scenes().RegisterNamed("Arena", Named("X"));
    rt.scenes().MarkStandIn("Home");
    rt.scenes().MarkStandIn("Arena");
    EXPECT_TRUE(rt.scenes().IsStandIn("Home"));
    EXPECT_TRUE(rt.scenes().IsStandIn("Arena"));
    EXPECT_TRUE(rt.scenes().LoadScene("Arena")) << "a stand-in still loads";

    rt.scenes().Register(1, "Home", Named("Real"));
    EXPECT_FALSE(rt.scenes().IsStandIn("Home")) << "the real scene clears the mark";
    EXPECT_TRUE(rt.scenes().IsStandIn("Arena"));
    rt.scenes().RegisterNamed("Arena", Named("RealArena"));
    EXPECT_FALSE(rt.scenes().IsStandIn("Arena"));
    // Loading for real shows which builder is now held: only the second one creates "RealArena".
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate("Arena").ok());
    EXPECT_NE(rt.scenes().Find("RealArena"), nullptr)
        << "the second registration replaced the first";

    log::LogCapture cap;
    rt.scenes().MarkStandIn("Nowhere");
    EXPECT_FALSE(rt.scenes().IsStandIn("Nowhere"));
    EXPECT_TRUE(cap.Contains("'Nowhere' is not in the build list"));
}

TEST_F(SceneManagerTest, AsyncLoadCallsBackOnceTheSceneIsLive) {
    rt.scenes().Register(0, "A", Named("a"));
    rt.scenes().Register(1, "B", Named("b"));
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
    bool done = false;
    rt.scenes().LoadSceneAsync(1, [&] {
        done = true;
        // Checked inside the callback, so the new scene's objects must already be findable when it
        // fires, not merely by the end of that frame.
        EXPECT_NE(SceneManager::Instance()->Find("b"), nullptr);
    });
    rt.RunFrames(1);
    EXPECT_FALSE(done);
    rt.RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveLoadsSurvive) {
    rt.scenes().Register(0, "A", [this](Scene& s) {
        GameObject* keep = s.CreateGameObject("Keep");
        keep->AddComponent<Tagged>()->destroyed = &destroyed;
        GameObject::DontDestroyOnLoad(keep);
        // The child is never marked itself; it survives because it is parented to a marked object.
        s.CreateGameObject("Child", &keep->transform());
        return Status{};
    });
    rt.scenes().Register(1, "B", Named("b"));
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
    rt.scenes().LoadScene(1);
    rt.RunFrames(2);
    // Only "Keep" carries the recorder, so this proves nothing about the child; the path lookup
    // below does.
    EXPECT_TRUE(destroyed.empty());
    EXPECT_NE(rt.scenes().Find("Keep/Child"), nullptr);
    EXPECT_NE(rt.scenes().FindObjectOfType<Tagged>(), nullptr);
}

TEST_F(SceneManagerTest, AFailedBuildLeavesNothingHalfBuiltAndFallsBack) {
    rt.scenes().Register(1, "Home", Named("H"));
    rt.scenes().Register(2, "Broken", [this](Scene& s) -> Status {
        s.CreateGameObject("Half")->AddComponent<Tagged>()->destroyed = &destroyed;
        return Fail("level_001.tmj: object 4: unknown class \"Dorr\"");
    });
    rt.scenes().SetFallbackScene(1);
    std::string shown;
    rt.scenes().onLoadFailed = [&](const std::string& m) { shown = m; };
    rt.scenes().Register(0, "Start", Named("S"));
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());

    log::LogCapture cap;
    rt.scenes().LoadScene(2);
    // The first frame runs the failing builder and reports its message; the fallback scene takes
    // over only in the second frame.
    rt.RunFrames(1);
    EXPECT_EQ(rt.scenes().activeScene()->name(), "Start")
        << "the old scene stays until the fallback";
    EXPECT_EQ(shown, "level_001.tmj: object 4: unknown class \"Dorr\"");
    EXPECT_TRUE(destroyed.empty()) << "no handler ran on the half-built scene";
    EXPECT_EQ(rt.scenes().Find("Half"), nullptr);
    rt.RunFrames(1);
    EXPECT_EQ(rt.scenes().activeScene()->name(), "Home");
    EXPECT_TRUE(cap.Contains(log::Level::Error, "Scene 'Broken' could not be loaded"));
}

}  // namespace
}  // namespace ef::test
