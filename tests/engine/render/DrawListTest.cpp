#include <gtest/gtest.h>

#include "engine/render/TextureAtlas.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/engine/render/SoftwareCanvas.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// 30 x 30 pixels: red corners, green edges, blue centre (10-pixel border).
SpritePtr NinePatch(float pixelsPerUnit) {
    Image img(30, 30, kBlue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            if (edgeX && edgeY)
                img.Set(x, y, kRed);
            else if (edgeX || edgeY)
                img.Set(x, y, kGreen);
        }
    auto s = Sprite::FromImage(img, pixelsPerUnit);
    // The border matches the 10-pixel colour bands, so every slice cut falls exactly on a change
    // of colour.
    s->border = {10, 10, 10, 10};
    // Linear filtering would blend neighbouring colours where the image is stretched, and the
    // exact comparisons would fail.
    s->texture->linearFiltering = false;
    return s;
}

// A texture that gains pictures between frames (an atlas page) shows each of them once drawn
// again: a few changes are uploaded as patches, more than it remembers as the whole texture, and
// a picture hanging over the edge only by its visible part.
TEST(render_DrawList, ATextureChangedBetweenFramesShowsEveryChange) {
    constexpr int kSide = 64;
    Texture page(Image(kSide, kSide, kBlack));
    page.linearFiltering = false;
    SoftwareCanvas canvas(kSide, kSide);
    auto drawn = [&] {
        canvas.backend->BeginFrame(Color::Black());
        const Vec2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        canvas.list->DrawQuad(&page, corners, uvs, Color::White());
        return canvas.Pixels().pixels;
    };
    ASSERT_EQ(drawn(), page.image().pixels);
    struct Step {
        int blits;  // between two frames
        Rgba8 colour;
        int x, y;  // of the first; the others follow in a row
    };
    const Step steps[] = {
        {1, kRed, 4, 4},
        {3, kGreen, 0, 20},
        {int(Texture::kRememberedChanges) + 5, kBlue, 0, 40},
        {2, kWhite, 62, 62},  // the first half outside, the second wholly
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.blits; ++i)
            page.Blit(Image(4, 4, i % 2 ? step.colour : kWhite), step.x + i % 16 * 4, step.y);
        EXPECT_EQ(drawn(), page.image().pixels) << step.blits << " changes";
    }
}

// An atlas page starts short and grows as shelves fill; pictures already drawn from it keep
// their place and look, before and after the growth, in a backend that uploaded it before.
TEST(render_DrawList, AnAtlasPageGrowsWithoutMovingItsPictures) {
    TextureAtlas atlas("test", 1024, 512);
    const std::optional<AtlasSlot> first = atlas.Add(Image(100, 100, kRed));
    ASSERT_TRUE(first);
    const int startRows = first->texture->height();
    EXPECT_LT(startRows, 1024);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = first->texture;
    sprite->textureRect = first->rect;
    SoftwareCanvas canvas(20, 20);
    auto drawn = [&] {
        canvas.backend->BeginFrame(Color::Black());
        canvas.list->DrawSprite(*sprite, {0, 0, 20, 20}, Color::White(), {});
        return canvas.Pixels();
    };
    EXPECT_EQ(drawn().At(10, 10), kRed);
    std::optional<AtlasSlot> last;
    for (int i = 0; i < 40 && (!last || last->texture->height() == startRows); ++i)
        last = atlas.Add(Image(500, 100, i % 2 ? kGreen : kBlue));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->texture, first->texture) << "one page, grown";
    EXPECT_GT(first->texture->height(), startRows);
    EXPECT_LE(first->texture->height(), 1024);
    EXPECT_EQ(first->texture->image().At(int(first->rect.x) + 50, int(first->rect.y) + 50), kRed);
    EXPECT_EQ(drawn().At(10, 10), kRed);
}

// A page that grows between two draws of one batch (the second label rasterised new glyphs onto
// it) still draws the first from its own rows.
TEST(render_DrawList, APageGrownInTheMiddleOfABatchDrawsEarlierPicturesRight) {
    TextureAtlas atlas("test", 1024, 512);
    const std::optional<AtlasSlot> first = atlas.Add(Image(100, 100, kRed));
    ASSERT_TRUE(first);
    const TexturePtr page = first->texture;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = page;
    sprite->textureRect = first->rect;
    SoftwareCanvas canvas(40, 20);
    canvas.backend->BeginFrame(Color::Black());
    canvas.list->DrawSprite(*sprite, {0, 0, 20, 20}, Color::White(), {});
    const int rows = page->height();
    std::optional<AtlasSlot> grown;
    for (int i = 0; i < 40 && page->height() == rows; ++i)
        grown = atlas.Add(Image(500, 100, kGreen));
    ASSERT_GT(page->height(), rows);
    ASSERT_EQ(grown->texture, page);
    auto second = std::make_shared<Sprite>();
    second->texture = page;
    second->textureRect = grown->rect;
    canvas.list->DrawSprite(*second, {20, 0, 20, 20}, Color::White(), {});
    const Image frame = canvas.Pixels();
    EXPECT_EQ(frame.At(10, 10), kRed);
    EXPECT_EQ(frame.At(30, 10), kGreen);
}

TEST(render_DrawList, FillsCutTheSprite) {
    const SpritePtr white = Sprite::FromImage(Image(8, 8, kWhite));
    struct Case {
        FillMethod method;
        float amount;
        bool fromEnd;
        Vec2 drawn, empty;  // normalised points of the 100 x 100 destination, top-left origin
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, false, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Horizontal, 0.5f, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {FillMethod::Vertical, 0.25f, false, {0.5f, 0.9f}, {0.5f, 0.6f}},       // from the bottom
        {FillMethod::Radial360, 0.25f, false, {0.75f, 0.25f}, {0.25f, 0.25f}},  // top-right quarter
        {FillMethod::Radial360, 0.25f, true, {0.25f, 0.25f}, {0.75f, 0.25f}},   // counter-clockwise
        {FillMethod::Radial360, 0.6f, false, {0.45f, 0.85f}, {0.25f, 0.6f}},    // to 216 degrees
        {FillMethod::Horizontal, 0, false, {-1, -1}, {0.1f, 0.5f}},             // nothing at all
    };
    // Radial fills start at the top and run clockwise unless fromEnd is set. For 0.6 the limit is
    // 216 degrees: the point (0.45, 0.85) lies at about 188 and is drawn, (0.25, 0.6) at about 248
    // and stays empty.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SoftwareCanvas canvas(100, 100);
        SpriteDrawOptions o;
        o.fillMethod = c.method;
        o.fillAmount = c.amount;
        o.fillFromEnd = c.fromEnd;
        canvas.list->DrawSprite(*white, {0, 0, 100, 100}, Color::White(), o);
        const Image img = canvas.Pixels();
        // A negative point marks a case where nothing is drawn, so only the empty point is
        // checked.
        if (c.drawn.x >= 0) {
            EXPECT_EQ(img.At(int(c.drawn.x * 100), int(c.drawn.y * 100)), kWhite) << "case " << i;
        }
        EXPECT_EQ(img.At(int(c.empty.x * 100), int(c.empty.y * 100)), kBlack) << "case " << i;
    }
}

TEST(render_DrawList, SlicedKeepsCornersAndStretchesTheMiddle) {
    SoftwareCanvas canvas(120, 80);
    SpriteDrawOptions o;
    o.sliced = true;
    // The 30-pixel image is drawn 120 wide. Plain scaling would make the border 120 / 30 * 10 = 40
    // pixels wide, so the blue at x = 15 below proves that the border kept its size.
    canvas.list->DrawSprite(*NinePatch(100), {0, 0, 120, 80}, Color::White(), o);
    const Image img = canvas.Pixels();
    EXPECT_EQ(img.At(5, 5), kRed);
    EXPECT_EQ(img.At(114, 74), kRed);
    EXPECT_EQ(img.At(60, 5), kGreen);  // top edge, stretched
    EXPECT_EQ(img.At(5, 40), kGreen);
    EXPECT_EQ(img.At(60, 40), kBlue);
    EXPECT_EQ(img.At(15, 40), kBlue);  // the corner stays 10 pixels wide
}

TEST(render_DrawList, ClipsNestAndRotationTurnsCounterClockwise) {
    SoftwareCanvas canvas(100, 100);
    canvas.list->PushClip({0, 0, 50, 100});
    canvas.list->PushClip({25, 0, 100, 50});  // intersects to 25..50 x 0..50
    canvas.list->DrawRect({0, 0, 100, 100}, Color::White());
    canvas.list->PopClip();
    canvas.list->PopClip();
    // The first point lies in both clips. Each of the others fails one of them: x = 10 is left of
    // the second, y = 60 is below the second, and x = 60 is right of the first.
    Image img = canvas.Pixels();
    EXPECT_EQ(img.At(30, 10), kWhite);
    EXPECT_EQ(img.At(10, 10), kBlack);
    EXPECT_EQ(img.At(30, 60), kBlack);
    EXPECT_EQ(img.At(60, 10), kBlack);

    SoftwareCanvas turned(100, 100);
    Image halves(10, 10, kBlack);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) halves.Set(x, y, kWhite);  // right half white
    SpriteDrawOptions o;
    // The turn is about the centre of the destination, (50, 50), so the two points checked lie 20
    // pixels above and below it.
    o.rotation = 90;
    turned.list->DrawSprite(*Sprite::FromImage(halves), {20, 20, 60, 60}, Color::White(), o);
    img = turned.Pixels();
    EXPECT_EQ(img.At(50, 30), kWhite);  // the right half now points up
    EXPECT_EQ(img.At(50, 70), kBlack);
}

TEST_F(RenderFixture, render_SlicedAndTiledSpritesInTheWorld) {
    SpriteRenderer* panel =
        AddSprite("Panel", NinePatch(10), {-4, 0});  // 3 x 3 units, 1-unit border
    panel->drawMode = SpriteDrawMode::Sliced;
    // Centred at x = -4, the panel covers x -7..-1 and y -1.5..1.5. Its left border is x -7..-6
    // and its top border y 0.5..1.5, so (-6.5, 1) is a corner.
    panel->size = {6, 3};
    SpriteRenderer* floor = AddSprite("Floor", NinePatch(10), {4, 0});
    floor->drawMode = SpriteDrawMode::Tiled;
    floor->size = {4.5f, 3};  // one and a half tiles across
    const Image img = Frame();
    EXPECT_EQ(At(img, *camera, {-6.5f, 1}), kRed);
    EXPECT_EQ(At(img, *camera, {-4, 1}), kGreen);
    EXPECT_EQ(At(img, *camera, {-4, 0}), kBlue);
    EXPECT_EQ(At(img, *camera, {-6.5f, 0}), kGreen);
    // Tiles start at the bottom-left corner (x = 1.75): 1.75..4.75 is a whole tile, then half.
    EXPECT_EQ(At(img, *camera, {3.25f, 0}), kBlue);
    // The second tile starts at 4.75: its green border runs to 5.75, then blue follows until the
    // floor is cut off at 6.25.
    EXPECT_EQ(At(img, *camera, {5.25f, 0}), kGreen);
    EXPECT_EQ(At(img, *camera, {6.0f, 0}), kBlue);
    EXPECT_EQ(At(img, *camera, {6.5f, 0}), kBackground);
}

}  // namespace
}  // namespace ef::test
