/*
 * Checks how anchors, pivots and sizes become rectangles, first through the pure ComputeRect
 * function and then on a live canvas. The live tests change a layout input, call LayoutAll
 * themselves instead of running a frame, and then read the results, which are only up to date
 * after that call. They cover the canvas scale chosen for a window size, Transform scaling, and
 * the two-way link between anchoredPosition and the Transform's local position. Canvas rectangles
 * have their origin at the bottom left, while pixelRect measures from the top left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"

namespace ef::test {
namespace {

using ui::RectTransform;
using ui_Layout = UiFixture;

// Takes the label along so that a failure inside a table loop names its row. The checks are
// non-fatal, so all four fields are compared even if the first one differs.
void ExpectRect(Rect actual, Rect expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

// The size is the anchor span times the parent's size plus sizeDelta. The pivot is placed at the
// anchor point plus the position, and the corner lies pivot times size before it. For the
// top-right row the anchor is (500, 250), the offset moves it to (490, 240), and subtracting 80 x
// 30 gives (410, 210).
TEST(ui_RectMath, AnchorsPivotsAndStretch) {
    // The origin is not zero, so a result that leaves out the parent's own offset fails.
    const Rect parent{100, 50, 400, 200};
    struct Case {
        const char* label;
        Vec2 aMin, aMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {250, 130, 100, 40}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 40},
         {260, 110, 100, 40}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {80, 30},
         {410, 210, 80, 30}},
        {"bottom-left, pivot at centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {80, 30},
         {60, 35, 80, 30}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretch with 20 inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {120, 70, 360, 160}},
        {"top bar: stretched across, 30 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {100, 220, 400, 30}},
        {"left half, pivot left",
         {0, 0},
         {0.5f, 1},
         {0, 0.5f},
         {5, 0},
         {0, 0},
         {105, 50, 200, 200}},
    };
    for (const Case& c : cases)
        ExpectRect(
            RectTransform::ComputeRect(parent, c.aMin, c.aMax, c.pivot, c.position, c.sizeDelta),
            c.expected, c.label);
}

TEST_F(ui_Layout, ReferenceResolutionScalesToTheWindow) {
    auto* scaler = canvas->gameObject().GetComponent<ui::CanvasScaler>();
    // Pinned to the top-right corner, 10 units in: it must stay in that corner at every size.
    RectTransform* corner = RectTransform::Create("Corner", root);
    // The arguments are anchor, size, position and pivot. The offset is negative because the y
    // axis points up and the element has to lie inside the corner.
    corner->Place({1, 1}, {200, 100}, {-10, -10}, {1, 1});
    RectTransform* fill = RectTransform::Create("Fill", root);
    fill->Stretch();

    struct Case {
        const char* label;
        Vec2 window;
        float match;
        float scale;
        Rect cornerPx;
    };
    // Width ratio 2 and height ratio 1 blended by half give the square root of 2, about 1.414, and
    // not the average 1.5, because the blend is made on logarithms.
    const float root2 = std::sqrt(2.0f);
    // The offset and size scale together. At half size the corner's left edge is 960 - (10 + 200)
    // x 0.5 = 855, and its top edge is 5 pixels down.
    const Case cases[] = {
        {"half size, match width", {960, 540}, 0, 0.5f, {960 - 5 - 100, 5, 100, 50}},
        {"wide window, match height", {2560, 1080}, 1, 1, {2560 - 10 - 200, 10, 200, 100}},
        {"wide window, match width",
         {2560, 1080},
         0,
         2560 / 1920.0f,
         {2560 - (10 + 200) * (2560 / 1920.0f), 10 * (2560 / 1920.0f), 200 * (2560 / 1920.0f),
          100 * (2560 / 1920.0f)}},
        {"double width, half blend",
         {3840, 1080},
         0.5f,
         root2,
         {3840 - 210 * root2, 10 * root2, 200 * root2, 100 * root2}},
    };
    for (const Case& c : cases) {
        // Both the match value and the window size must be set before the layout pass, since the
        // scale factor and all the rectangles below come out of it.
        scaler->matchWidthOrHeight = c.match;
        Input::SetScreenSize(c.window);
        uiSystem.LayoutAll();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.label;
        ExpectRect(corner->pixelRect(), c.cornerPx, c.label);
        ExpectRect(fill->pixelRect(), {0, 0, c.window.x, c.window.y}, c.label);
        // The canvas size is in units, so it grows as the scale shrinks: a 960 pixel window at
        // scale 0.5 is still 1920 units wide.
        EXPECT_NEAR(canvas->size().x * c.scale, c.window.x, 1e-2) << c.label;
    }
}

TEST_F(ui_Layout, TransformScaleShrinksTheSubtreeAboutThePivot) {
    RectTransform* popup = RectTransform::Create("Popup", root);
    popup->Place({0.5f, 0.5f}, {400, 200});
    RectTransform* closeButton = RectTransform::Create("Close", popup);
    closeButton->Place({1, 1}, {40, 40}, {0, 0}, {1, 1});

    // Unscaled, the popup spans (760, 440) to (1160, 640) around its pivot (960, 540). Halving the
    // distances from that pivot puts its corner at (860, 490), and moves the close button's corner
    // from (1120, 600) to (1040, 570).
    popup->transform().SetLocalScale({0.5f, 0.5f, 1});
    uiSystem.LayoutAll();
    ExpectRect(popup->rect(), {860, 490, 200, 100}, "popup");
    ExpectRect(closeButton->rect(), {1040, 570, 20, 20}, "its child keeps its corner");
    EXPECT_EQ(closeButton->layoutRect(), (Rect{1120, 600, 40, 40})) << "layout space is unscaled";
}

TEST_F(ui_Layout, TransformMirrorsTheLayoutBothWays) {
    RectTransform* panel = RectTransform::Create("Panel", root);
    panel->Place({0, 0}, {100, 100}, {200, 300}, {0, 0});
    uiSystem.LayoutAll();
    // The pivot relative to the canvas's centre, in canvas units.
    EXPECT_EQ(panel->transform().localPosition(), Vec3(200 - 960, 300 - 540, 0));

    // A move through the Transform (a tween, a fly-in) moves the element.
    panel->transform().SetLocalPosition(panel->transform().localPosition() + Vec3(30, -10, 5));
    uiSystem.LayoutAll();
    EXPECT_EQ(panel->anchoredPosition, Vec2(230, 290));
    EXPECT_EQ(panel->rect().x, 230);
    EXPECT_EQ(panel->transform().localPosition().z, 5) << "depth is left alone";

    // And a layout change shows in the Transform without being read back as a move.
    Input::SetScreenSize({1920, 540});
    uiSystem.LayoutAll();
    // The second pass would expose a mix-up: if the local position written by the first were taken
    // for an outside move, anchoredPosition would drift here.
    uiSystem.LayoutAll();
    EXPECT_EQ(panel->anchoredPosition, Vec2(230, 290));
    EXPECT_EQ(panel->transform().localPosition(), Vec3(230 - 960, 290 - 270, 5));
}

}  // namespace
}  // namespace ef::test
