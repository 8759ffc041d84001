/*
 * Checks the camera's mapping between world and screen, the size of its view and the choice of the
 * main camera. The mapping test sets the camera by hand for each case and converts there and back,
 * while the aspect test runs a frame first so that the camera takes the output's size.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

struct CameraCase {
    Vec2 cameraAt;
    float halfHeight;
    int width, height;
    Vec2 world;
    Vec2 screen;
};

TEST_F(RenderFixture, render_CameraMapsWorldToScreenPixels) {
    // Screen origin top-left, y down; world y up.
    const CameraCase cases[] = {
        {{0, 0}, 5, 1280, 720, {0, 0}, {640, 360}},
        {{0, 0}, 5, 1280, 720, {1, 0}, {712, 360}},        // 72 pixels per unit
        {{0, 0}, 5, 1280, 720, {0, 5}, {640, 0}},          // top edge
        {{2, 1}, 5, 1280, 720, {2, 1}, {640, 360}},        // follows the transform
        {{2, 1}, 5, 1280, 720, {-6.8889f, -4}, {0, 720}},  // bottom-left corner
        {{0, 0}, 10, 800, 600, {10, -10}, {700, 600}},     // 30 pixels per unit, wider aspect
    };
    for (const CameraCase& c : cases) {
        camera->transform().SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
        camera->orthographicSize = c.halfHeight;
        camera->SetPixelSize(c.width, c.height);
        // The scale is height / (2 * halfHeight), here 720 / 10 = 72. For the corner case, x is
        // 640 + (-6.8889 - 2) * 72 = 0 and y is 360 - (-4 - 1) * 72 = 720.
        const Vec2 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
        const Vec2 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST_F(RenderFixture, render_CameraAspectFollowsTheOutput) {
    rt.RunFrames(1);
    EXPECT_EQ(camera->pixelWidth(), 640);
    EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 360.0f);
    const Rect view = camera->viewRect();
    EXPECT_FLOAT_EQ(view.height, 10);
    EXPECT_NEAR(view.width, 10 * 640.0f / 360.0f, 1e-4f);
}

TEST_F(RenderFixture, render_MainCameraPrefersTheTaggedOne) {
    GameObject* other = scene->CreateGameObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // An inactive object and a disabled component both drop out of the choice, and with no
    // candidate left the result is null.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), untagged);
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace ef::test
