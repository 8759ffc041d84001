/*
 * Checks which of two overlapping sprites is in front, how an unknown layer is reported, and how
 * sprites on one atlas page batch. The order test puts red A and then blue B at the origin for
 * each case and reads one pixel, whose colour tells which was drawn last. Sorting layers are
 * shared static state, so that test resets them when it is done.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

struct OrderCase {
    const char* layerA;
    int orderA;
    const char* layerB;  // B is created after A, at the same place
    int orderB;
    bool aOnTop;
};

TEST_F(RenderFixture, render_DrawOrderIsLayerThenOrderThenCreation) {
    SortingLayers::Add("Foreground");
    const OrderCase cases[] = {
        {"Default", 0, "Default", 0, false},  // tie: the later one is in front
        {"Default", 1, "Default", 0, true},
        {"Ground", -100, "Default", 100, true},  // layer beats order
        {"UI", -5, "Ground", 5, true},
        {"Default", 0, "NoSuchLayer", 0, false},  // unknown: drawn as Default
        {"Default", 1, "NoSuchLayer", 0, true},
        {"Foreground", 0, "UI", 0, true},  // added layers go in front
    };
    for (const OrderCase& c : cases) {
        SpriteRenderer* a = AddSprite("A", SolidSprite(kRed), {0, 0}, c.orderA, c.layerA);
        SpriteRenderer* b = AddSprite("B", SolidSprite(kBlue), {0, 0}, c.orderB, c.layerB);
        const Image img = Frame();
        EXPECT_EQ(At(img, *camera, {0, 0}), c.aOnTop ? kRed : kBlue)
            << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        // Both sprites must be gone before the next case, or they would overlap its pair; this
        // frame lets the destruction take effect.
        rt.RunFrames(1);
    }
    SortingLayers::Reset();
}

TEST_F(RenderFixture, render_UnknownSortingLayerWarnsOnce) {
    log::LogCapture capture;
    AddSprite("A", SolidSprite(kRed), {0, 0}, 0, "Backdrop");
    // Several frames, since a warning repeated on each one would be counted three times.
    rt.RunFrames(3);
    int warnings = 0;
    for (const auto& e : capture.Entries())
        if (e.text.find("Unknown sorting layer 'Backdrop'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderFixture, render_SpritesFromOneAtlasDrawInOneBatch) {
    // Different files, interleaved in draw order, still share the atlas page.
    SpritePtr crate = SpriteLibrary::Load("art/engine/examples/crate");
    SpritePtr ember = SpriteLibrary::Load("art/engine/examples/ember");
    ASSERT_FALSE(crate->placeholder);
    ASSERT_FALSE(ember->placeholder);
    // Sprites can share a batch only if they share a texture, so this has to hold before the batch
    // count means anything.
    ASSERT_EQ(crate->texture, ember->texture);
    // Rising sorting orders make the two images alternate in draw order. The grid spans x -2 to 2
    // and y -2 to 1, inside the view, so all 20 count as visible.
    for (int i = 0; i < 20; ++i)
        AddSprite("S", i % 2 ? crate : ember, {float(i % 5) - 2, float(i / 5) - 2}, i);
    rt.RunFrames(1);
    EXPECT_EQ(render->stats().visibleRenderers, 20);
    EXPECT_EQ(render->stats().batches, 1);
}

}  // namespace
}  // namespace ef::test
