// A picture drawn between two frames (a display faster than the game's 60 frames a second)
// puts moving renderers and the camera where they stood at that moment, never smears a jump,
// and leaves the game's own positions alone.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

struct MoveCase {
    const char* what;
    float step;   // world units the sprite moves in the last frame
    float alpha;  // where the picture stands between the frame before and the last one
    float drawnAt;
};

TEST_F(RenderFixture, render_APictureBetweenFramesDrawsWhereThingsStoodThen) {
    for (const MoveCase c :
         {MoveCase{"half way", 1.0f, 0.5f, 0.5f}, MoveCase{"at the frame before", 1.0f, 0.0f, 0.0f},
          MoveCase{"at the last frame", 1.0f, 1.0f, 1.0f},
          MoveCase{"a jump past the snap distance", 3.0f, 0.5f, 3.0f}}) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* s = AddSprite("Mover", SolidSprite(kRed, 0.4f), {0, 0});
        rt.Step(1.0 / 60, true);
        s->transform().SetPosition({c.step, 0, 0});
        rt.Step(1.0 / 60, false);
        rt.Redraw(c.alpha);
        Image img;
        ASSERT_TRUE(render->ReadPixels(img));
        EXPECT_EQ(At(img, *camera, {c.drawnAt, 0}), kRed);
        if (c.drawnAt != c.step) {
            EXPECT_NE(At(img, *camera, {c.step, 0}), kRed);
        }
        EXPECT_EQ(s->transform().position().x, c.step) << "the game's position is untouched";
        GameObject::Destroy(&s->gameObject());
        rt.RunFrames(1);
    }
}

TEST_F(RenderFixture, render_TheCameraIsDrawnBetweenFramesAndPutBack) {
    AddSprite("Still", SolidSprite(kRed, 0.4f), {0, 0});
    rt.Step(1.0 / 60, true);
    camera->transform().SetPosition({1, 0, -10});
    rt.Step(1.0 / 60, false);
    rt.Redraw(0.5f);
    Image img;
    ASSERT_TRUE(render->ReadPixels(img));
    // Seen from the camera half way (x 0.5), the sprite at 0 is 0.5 left of the view's centre.
    EXPECT_EQ(img.At(320 - 18, 180), kRed);
    EXPECT_EQ(camera->transform().position().x, 1.0f);
}

}  // namespace
}  // namespace ef::test
