/*
 * Checks that a sprite entering or leaving the camera's view is reported to the components beside
 * it and by isVisible. Each watched sprite carries two loggers that append to one shared list,
 * which exposes both the order of calls and repeats. A test changes something, runs frames so that
 * visibility is worked out again, and compares the whole list.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

struct VisibilityLog : Component {
    EF_COMPONENT(VisibilityLog)
    std::vector<std::string>* calls = nullptr;
    std::string label;
    void OnBecameVisible() override { calls->push_back(label + ".visible"); }
    void OnBecameInvisible() override { calls->push_back(label + ".invisible"); }
};

struct Visibility : RenderFixture {
    void SetUp() override { Build(false); }  // visibility needs no pixels
    std::vector<std::string> calls;
    SpriteRenderer* Watched(Vec2 at) {
        SpriteRenderer* sr = AddSprite("Watched", SolidSprite({255, 0, 0, 255}), at);
        for (const char* label : {"first", "second"}) {
            auto* v = sr->gameObject().AddComponent<VisibilityLog>();
            // Has to be set before a frame runs, because the callbacks use the pointer unchecked.
            v->calls = &calls;
            v->label = label;
        }
        return sr;
    }
};

using Calls = std::vector<std::string>;

TEST_F(Visibility, render_EachChangeIsReportedOnceToEveryComponent) {
    SpriteRenderer* sr = Watched({0, 0});
    // Three frames but one report per component: staying visible is not a change.
    rt.RunFrames(3);
    EXPECT_EQ(calls, (Calls{"first.visible", "second.visible"}));
    EXPECT_TRUE(sr->isVisible());

    calls.clear();
    sr->transform().SetPosition({20, 0, 0});  // view is +-8.9 x +-5 units
    rt.RunFrames(2);
    EXPECT_EQ(calls, (Calls{"first.invisible", "second.invisible"}));

    calls.clear();
    // The left edge is at 9.3 - 0.5 = 8.8, just within the view's 8.9, although the centre is
    // outside.
    sr->transform().SetPosition({9.3f, 0, 0});  // half a unit wide: its left edge is still in view
    rt.RunFrames(1);
    EXPECT_EQ(calls, (Calls{"first.visible", "second.visible"}));
}

TEST_F(Visibility, render_DisablingOrLosingTheCameraHidesIt) {
    SpriteRenderer* sr = Watched({0, 0});
    rt.RunFrames(1);
    calls.clear();
    sr->SetEnabled(false);
    rt.RunFrames(1);
    EXPECT_EQ(calls, (Calls{"first.invisible", "second.invisible"}));
    // Made visible again and the list cleared, so that the reports below can come only from losing
    // the camera.
    sr->SetEnabled(true);
    rt.RunFrames(1);
    calls.clear();
    camera->gameObject().SetActive(false);
    rt.RunFrames(1);
    EXPECT_EQ(calls, (Calls{"first.invisible", "second.invisible"}));
}

TEST_F(Visibility, render_StartsInvisibleOutsideTheView) {
    SpriteRenderer* sr = Watched({0, 30});
    rt.RunFrames(2);
    // A sprite that was never in view has nothing to leave, so no invisible call is made either.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(sr->isVisible());
}

}  // namespace
}  // namespace ef::test
