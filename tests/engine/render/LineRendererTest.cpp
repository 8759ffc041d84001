/*
 * Draws lines through a scene, a camera and a rendered frame, and judges them by the colour of
 * pixels at chosen world points. Points on the path must have the line's colour and points beside
 * it the background. Two of the tests change a line between frames, so they also show that a frame
 * is built from the values held at that moment.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kGreen{0, 255, 0, 255};

TEST_F(RenderFixture, render_LineCoversItsPathInWorldOrLocalSpace) {
    GameObject* go = scene->CreateGameObject("Rope");
    go->transform().SetPosition({0, 2, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {0, 0, 0}, {0, -3, 0}};  // an L
    line->SetWidth(0.5f);
    line->SetColor({0, 1, 0, 1});
    Image img = Frame();
    EXPECT_EQ(At(img, *camera, {-2, 0}), kGreen);
    EXPECT_EQ(At(img, *camera, {0, -1.5f}), kGreen);
    EXPECT_EQ(At(img, *camera, {0, 0}), kGreen);  // the corner is filled
    // Half of the 0.5 width lies on each side, so the line ends 0.25 from its path and 0.5 is
    // clear of it.
    EXPECT_EQ(At(img, *camera, {-2, 0.5f}), kBackground);
    EXPECT_EQ(At(img, *camera, {-2, 2}), kBackground);  // world space ignores the transform

    // The same points now count from the object at y 2: the horizontal leg moves from y 0 to y 2
    // and leaves its old place empty.
    line->useWorldSpace = false;
    img = Frame();
    EXPECT_EQ(At(img, *camera, {-2, 2}), kGreen);
    EXPECT_EQ(At(img, *camera, {-2, 0}), kBackground);
}

// A beam's trace gains and loses corners from one frame to the next: each frame draws exactly
// the points it holds, nothing left over from a longer path before.
TEST_F(RenderFixture, render_LineDrawsTheNumberOfPointsItHoldsThisFrame) {
    auto* line = scene->CreateGameObject("Beam")->AddComponent<LineRenderer>();
    line->SetWidth(0.5f);
    line->SetColor({0, 1, 0, 1});
    line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {0, 3, 0}, {3, 3, 0}});
    Image img = Frame();
    EXPECT_EQ(At(img, *camera, {1.5f, 3}), kGreen);
    line->SetPositions({{-4, 0, 0}, {0, 0, 0}});
    img = Frame();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(At(img, *camera, {-2, 0}), kGreen);
    EXPECT_EQ(At(img, *camera, {0, 1.5f}), kBackground);
    EXPECT_EQ(At(img, *camera, {1.5f, 3}), kBackground);
    line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {0, -3, 0}});
    img = Frame();
    EXPECT_EQ(At(img, *camera, {0, -1.5f}), kGreen);
}

TEST_F(RenderFixture, render_LineColourRunsFromStartToEnd) {
    GameObject* go = scene->CreateGameObject("Beam");
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    line->SetWidth(1);
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    const Image img = Frame();
    const Rgba8 start = At(img, *camera, {-3.9f, 0}), middle = At(img, *camera, {0, 0}),
                end = At(img, *camera, {3.9f, 0});
    // At x -3.9 the line is 0.1 of 8 units along, about 1 percent towards blue, so red is still
    // near 252.
    EXPECT_GT(start.r, 240);
    EXPECT_GT(end.b, 240);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
}

}  // namespace
}  // namespace ef::test
