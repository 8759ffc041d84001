/*
 * Checks how sprite masks decide which pixels of a sprite are shown. Each test places red sprites
 * and masks, picks the interaction on the renderer and samples points of the frame. Masks act
 * together as one combined area: a sprite is shown either within it or outside it, and a sprite
 * with no interaction ignores it.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteMask.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

struct Masks : RenderFixture {
    // The rectangle is relative to the mask's object, with x and y as its bottom-left corner; "at"
    // places that object in the world.
    SpriteMask* AddMask(Rect local, Vec2 at) {
        GameObject* go = scene->CreateGameObject("Mask");
        go->transform().SetPosition({at.x, at.y, 0});
        auto* m = go->AddComponent<SpriteMask>();
        m->rect = local;
        return m;
    }
};

TEST_F(Masks, render_InsideShowsOnlyWithinTheMasksOutsideTheRest) {
    SpriteRenderer* inside = AddSprite("Inside", SolidSprite(kRed, 4), {-4, 0});
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = AddSprite("Outside", SolidSprite(kRed, 4), {4, 0});
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // Two masks: one covers the right half of each sprite, one the top-left unit of the left one.
    AddMask({0, -2, 2, 4}, {-4, 0});
    AddMask({0, -2, 2, 4}, {4, 0});
    // Around (-4, 0) this covers x -6..-5 and y 1..2, away from the larger mask at x -4..-2, so
    // the sprite shows in two separate places.
    AddMask({-2, 1, 1, 1}, {-4, 0});
    const Image img = Frame();
    EXPECT_EQ(At(img, *camera, {-3, 0}), kRed);         // inside a mask
    EXPECT_EQ(At(img, *camera, {-5.5f, 1.5f}), kRed);   // inside the small mask
    EXPECT_EQ(At(img, *camera, {-5, 0}), kBackground);  // outside every mask
    EXPECT_EQ(At(img, *camera, {3, 0}), kRed);          // outside, so shown
    EXPECT_EQ(At(img, *camera, {5, 0}), kBackground);   // inside, so hidden
}

TEST_F(Masks, render_DisabledMaskHidesInsideSprites) {
    SpriteRenderer* sr = AddSprite("Inside", SolidSprite(kRed, 2), {0, 0});
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteMask* m = AddMask({-1, -1, 2, 2}, {0, 0});
    EXPECT_EQ(At(Frame(), *camera, {0, 0}), kRed);
    m->SetEnabled(false);
    // With no enabled mask there is no inside, so the sprite vanishes instead of being drawn
    // whole.
    EXPECT_EQ(At(Frame(), *camera, {0, 0}), kBackground);
    // Unmasked sprites ignore masks altogether.
    sr->maskInteraction = SpriteMaskInteraction::None;
    EXPECT_EQ(At(Frame(), *camera, {0, 0}), kRed);
}

TEST_F(Masks, render_SpriteMaskUsesTheSpriteBounds) {
    SpriteRenderer* sr = AddSprite("Inside", SolidSprite(kRed, 4), {0, 0});
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // The rectangle is left empty, so the masked area must come from the sprite set next: x
    // 0.5..1.5 and y -0.5..0.5.
    SpriteMask* m = AddMask({}, {1, 0});
    m->sprite = SolidSprite({0, 0, 0, 255}, 1);  // 1 x 1 unit around (1, 0)
    const Image img = Frame();
    // The mask's own black does not appear; its sprite only supplies the area.
    EXPECT_EQ(At(img, *camera, {1, 0}), kRed);
    EXPECT_EQ(At(img, *camera, {0, 0}), kBackground);
    EXPECT_EQ(At(img, *camera, {1, 0.8f}), kBackground);
}

}  // namespace
}  // namespace ef::test
