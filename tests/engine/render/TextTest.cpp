#include <gtest/gtest.h>

#include "engine/render/Font.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/SdlFontFace.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/Utf8.hpp"
#include "tests/engine/render/SoftwareCanvas.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};

int InkIn(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (img.At(x, y) != kBlack) ++n;
    return n;
}

TEST(render_Text, ChineseGlyphsRenderAsLetters) {
    const std::string text = "关卡 继续 皮肤";
    Font* font = FontLibrary::Get(32);
    ASSERT_NE(font, nullptr);
    SoftwareCanvas canvas(400, 60);
    canvas.list->DrawText(text, 32, Color::White(), {10, 10, 380, 40}, TextAlignment::UpperLeft,
                          false);
    const Image img = canvas.Pixels();

    // Walk the pen as the layout does and look inside each character's cell.
    float pen = 10;
    std::vector<std::vector<uint8_t>> cells;
    const std::vector<char32_t> cps = utf8::Decode(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        const Glyph& g = font->GetGlyph(cps[i]);
        const int x0 = int(pen), x1 = int(pen + g.advance);
        if (cps[i] != U' ') {
            EXPECT_TRUE(g.provided) << "no glyph for U+" << std::hex << uint32_t(cps[i]);
            EXPECT_GT(InkIn(img, x0, 10, x1, 10 + int(font->lineHeight())), 20) << "cell " << i;
            std::vector<uint8_t> cell;
            for (int y = 10; y < 10 + int(font->lineHeight()); ++y)
                for (int x = x0; x < x0 + 28; ++x) cell.push_back(img.At(x, y).r);
            cells.push_back(cell);
        }
        pen += g.advance + (i + 1 < cps.size() ? font->Kerning(cps[i], cps[i + 1]) : 0);
    }
    // Six different characters look different (boxes would all look alike).
    ASSERT_EQ(cells.size(), 6u);
    for (size_t a = 0; a < cells.size(); ++a)
        for (size_t b = a + 1; b < cells.size(); ++b)
            EXPECT_NE(cells[a], cells[b]) << a << " vs " << b;
}

struct WrapCase {
    const char* text;
    float widthInEms;  // box width in multiples of the font size; 0: no wrap
    int lines;
};

TEST(render_Text, LinesBreakAtSpacesBetweenCjkAndAtNewlines) {
    Font* font = FontLibrary::Get(20);
    ASSERT_NE(font, nullptr);
    const WrapCase cases[] = {
        {"关卡 继续 皮肤", 0, 1},
        {"关卡继续皮肤", 2.5f, 3},  // CJK breaks between any two characters
        {"继续，皮肤", 2.2f, 3},    // "，" stays with the character before it
        {"one two three", 0, 1},
        {"abcdefghijklmnop", 3, 0},  // a long word breaks between letters (several lines)
        {"a\nb\n", 0, 3},
        {"", 0, 0},
    };
    for (const WrapCase& c : cases) {
        const TextBlock block = TextLayout::Layout(*font, c.text, {0, 0, c.widthInEms * 20, 100},
                                                   TextAlignment::UpperLeft, c.widthInEms > 0);
        if (c.lines > 0 || std::string(c.text).empty()) {
            EXPECT_EQ(block.lineCount, c.lines) << c.text;
        } else {
            EXPECT_GT(block.lineCount, 2) << c.text;
        }
        if (c.widthInEms > 0) {
            EXPECT_LE(block.size.x, c.widthInEms * 20 + 0.5f) << c.text;
        }
    }
    // Latin text breaks at spaces: a box just wider than "three" takes one word per line.
    const float box = TextLayout::Measure(*font, "three").x + 2;
    ASSERT_GT(TextLayout::Measure(*font, "one two").x, box);
    const TextBlock words = TextLayout::Layout(*font, "one two three", {0, 0, box, 100},
                                               TextAlignment::UpperLeft, true);
    EXPECT_EQ(words.lineCount, 3);
    EXPECT_EQ(words.glyphs.size(), 11u);  // spaces at the breaks draw nothing

    // "，" opens no line: it follows "续" on the second line instead of starting the third.
    const TextBlock comma =
        TextLayout::Layout(*font, "继续，皮肤", {0, 0, 44, 100}, TextAlignment::UpperLeft, true);
    ASSERT_EQ(comma.glyphs.size(), 5u);
    EXPECT_GT(comma.glyphs[2].topLeft.x, 15);
}

TEST(render_Text, MeasureMatchesAlignment) {
    Font* font = FontLibrary::Get(24);
    ASSERT_NE(font, nullptr);
    SoftwareCanvas canvas(300, 100);
    const Vec2 size = canvas.list->MeasureText("继续 Continue", 24);
    EXPECT_GT(size.x, 24 * 4);
    EXPECT_EQ(size.y, font->lineHeight());
    const TextBlock centred = TextLayout::Layout(*font, "继续 Continue", {0, 0, 300, 100},
                                                 TextAlignment::MiddleCenter, false);
    ASSERT_FALSE(centred.glyphs.empty());
    const float left = centred.glyphs.front().topLeft.x;
    EXPECT_NEAR(left, (300 - size.x) / 2, 3);
}

// Every size's glyphs go into the same pages (a label scaling in touches a dozen sizes), and
// filling them with other sizes never disturbs what is already there.
TEST(render_Text, SizesShareGlyphPagesWithoutOverwriting) {
    const std::string text = "关卡 Level 01";
    auto draw = [&](float size) {
        SoftwareCanvas canvas(400, 80);
        canvas.list->DrawText(text, size, Color::White(), {0, 0, 400, 80}, TextAlignment::UpperLeft,
                              false);
        return canvas.Pixels().pixels;
    };
    const std::vector<uint8_t> first = draw(20);
    for (int size = 8; size <= 60; size += 3) draw(float(size));
    EXPECT_EQ(draw(20), first);

    const Texture* page = FontLibrary::Get(20)->GetGlyph(U'关').texture;
    ASSERT_NE(page, nullptr);
    for (int size : {8, 33, 59})
        EXPECT_EQ(FontLibrary::Get(float(size))->GetGlyph(U'关').texture, page) << size;
}

// Every size of the font shares one open face, switched to its size when used: each size's
// glyphs and metrics must be what that size opened alone gives, whichever size drew last.
TEST(render_Text, SizesSharingOneFaceDrawAsIfOpenedAlone) {
    const std::optional<FontFile> file = FontLibrary::fontFile();
    ASSERT_TRUE(file);
    FontLibrary::Reset();  // no face of the file stays open
    struct Drawn {
        GlyphBitmap glyph;
        int ascent, lineSkip;
    };
    const std::vector<int> sizes{12, 31, 64};
    auto drawWith = [](SdlFontFace& face) {
        return Drawn{face.Rasterise(U'关'), face.ascent(), face.lineSkip()};
    };
    std::vector<Drawn> alone;
    for (int size : sizes) {
        auto face = SdlFontFace::Open(file->path, file->faceIndex, size);
        ASSERT_TRUE(face) << face.error();
        alone.push_back(drawWith(**face));
    }
    std::vector<std::unique_ptr<SdlFontFace>> shared;
    for (int size : sizes)
        shared.push_back(SdlFontFace::Open(file->path, file->faceIndex, size).take());
    for (int round = 0; round < 2; ++round)
        for (size_t i = sizes.size(); i-- > 0;) {
            const Drawn d = drawWith(*shared[i]);
            EXPECT_EQ(d.glyph.image.pixels, alone[i].glyph.image.pixels) << sizes[i];
            EXPECT_EQ(d.glyph.image.width, alone[i].glyph.image.width) << sizes[i];
            EXPECT_EQ(d.glyph.offsetY, alone[i].glyph.offsetY) << sizes[i];
            EXPECT_EQ(d.glyph.advance, alone[i].glyph.advance) << sizes[i];
            EXPECT_EQ(d.ascent, alone[i].ascent) << sizes[i];
            EXPECT_EQ(d.lineSkip, alone[i].lineSkip) << sizes[i];
        }
}

}  // namespace
}  // namespace ef::test
