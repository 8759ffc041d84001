/*
 * Checks that art or fonts that cannot be loaded still give something to draw and a log line that
 * says why. Each test runs against a temporary content folder: it writes what it needs there,
 * loads by name, then looks at the sprite, the captured log or the pixels of a rendered frame. The
 * content root and the font choice are static settings shared with other tests, so they are put
 * back afterwards: the root in TearDown, the font at the end of its test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/engine/render/TempDir.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kMagenta{255, 0, 255, 255};

struct BadArt : RenderFixture {
    TempDir dir{"art"};
    // Read while the fixture is constructed, before SetUp moves the root, so it still holds the
    // folder to restore.
    std::string realContent = SpriteLibrary::ContentRoot();
    void SetUp() override {
        RenderFixture::SetUp();
        SpriteLibrary::SetContentRoot(dir.path.string());
    }
    void TearDown() override {
        SpriteLibrary::SetContentRoot(realContent);
        RenderFixture::TearDown();
    }
};

struct BadCase {
    std::string name;
    const char* file;  // written under the content root; null: no file
    std::string content;
    const char* reason;  // part of the log line
};

// The size text goes into the tag as it is, so a case can give width and height, only a viewBox,
// or values no picture could have.
std::string Svg(const std::string& size, const std::string& body = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + size + ">" + body + "</svg>";
}

TEST_F(BadArt, render_BrokenArtShowsThePlaceholderAndSaysWhy) {
    const BadCase cases[] = {
        {"art/bad/unclosed", "art/bad/unclosed.svg", "<svg width='10' height='10'><rect",
         "malformed SVG"},
        {"art/bad/notsvg", "art/bad/notsvg.svg", "<html></html>", "root element is <html>"},
        {"art/bad/nosize", "art/bad/nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>",
         "SVG has no size"},
        {"art/bad/garbage", "art/bad/garbage.png", "not a png at all", "image decoding failed"},
        {"art/bad/missing", nullptr, "", "no file"},
        {"../outside", nullptr, "", "relative path inside the content folder"},
        // What a damaged file may ask for: a size no number holds, or art without end.
        {"art/bad/nan", "art/bad/nan.svg", Svg("width='NaN' height='10'"),
         "SVG size nan x 10 is not from 1 to 8192 pixels a side"},
        {"art/bad/huge", "art/bad/huge.svg", Svg("width='1e30' height='10'"),
         "SVG size 1e+30 x 10 is not from 1 to 8192"},
        {"art/bad/inf", "art/bad/inf.svg", Svg("viewBox='0 0 inf inf'"), "is not from 1 to 8192"},
        {"art/bad/negative", "art/bad/negative.svg", Svg("width='-5' height='-5'"),
         "SVG size -5 x -5 is not from 1"},
        {"art/bad/points", "art/bad/points.svg",
         Svg(
             "width='10' height='10'", "<path d='M0 0" +
                                           [] {
                                               std::string pts;
                                               // Each step adds two numbers: 110000 of them and the
                                               // opening M0 0 make 220002, above the limit of
                                               // 200000.
                                               for (int i = 0; i < 110000; ++i) pts += " L1 2";
                                               return pts;
                                           }() +
                                           "'/>"),
         "SVG path data holds more than 200000 numbers"},
        {"art/bad/deep", "art/bad/deep.svg",
         Svg("width='10' height='10'",
             [] {
                 std::string g;
                 // Opened and closed 50000 times each, so the tags balance and the depth is what
                 // has to be refused.
                 for (int i = 0; i < 50000; ++i) g += "<g>";
                 for (int i = 0; i < 50000; ++i) g += "</g>";
                 return g;
             }()),
         "SVG elements nest deeper than 64 levels"},
        {std::string(5000, 'x'), nullptr, "", "no file"},
    };
    for (const BadCase& c : cases) {
        // Cut to 40 characters because the last name is 5000 long.
        SCOPED_TRACE(c.name.substr(0, 40));
        if (c.file) dir.Write(c.file, c.content);
        log::LogCapture capture;
        SpritePtr s = SpriteLibrary::Load(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->placeholder);
        ASSERT_EQ(capture.Entries().size(), 1u);
        const std::string& line = capture.Entries()[0].text;
        EXPECT_EQ(capture.Entries()[0].level, log::Level::Error);
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        if (c.file) {
            EXPECT_NE(line.find(c.file), std::string::npos) << line;  // names the file
        }
        // Asking again does not log again.
        log::LogCapture again;
        SpriteLibrary::Load(c.name);
        EXPECT_TRUE(again.Entries().empty());
    }
}

TEST_F(BadArt, render_PlaceholderIsAVisibleMagentaBox) {
    // No sprite is given, just a name, so the placeholder has to come from resolving that name by
    // the time the frame is drawn.
    SpriteRenderer* sr = AddSprite("Broken", nullptr, {0, 0});
    sr->spriteName = "art/does/not/exist";
    const Image img = Frame();
    EXPECT_TRUE(sr->sprite->placeholder);
    EXPECT_EQ(At(img, *camera, {0, 0}), kMagenta);
    EXPECT_EQ(At(img, *camera, {0.4f, 0.4f}), kMagenta);  // one unit wide
    EXPECT_EQ(At(img, *camera, {0.7f, 0}), kBackground);
}

TEST_F(BadArt, render_GoodArtNextToBadArtStillLoads) {
    dir.Write("art/ok/square.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='100'><defs/>"
              "<rect width='50' height='100' fill='#00ff00'/></svg>");
    // At 50 pixels per unit the 50 x 100 picture is 1 x 2 units. With the pivot in its corner it
    // covers x 0 to 1 and y 0 to 2; a centred pivot would have covered the point at x -0.2 checked
    // last.
    SpriteImport import;
    import.pixelsPerUnit = 50;
    import.pivot = {0, 0};
    SpritePtr s = SpriteLibrary::Load("art/ok/square", import);
    EXPECT_FALSE(s->placeholder);
    EXPECT_EQ(s->worldSize(), Vec2(1, 2));
    AddSprite("Ok", s, {0, 0});
    const Image img = Frame();
    EXPECT_EQ(At(img, *camera, {0.5f, 1.5f}), (Rgba8{0, 255, 0, 255}));  // pivot at its bottom-left
    EXPECT_EQ(At(img, *camera, {-0.2f, 0.5f}), kBackground);
}

TEST_F(BadArt, render_MissingFontLogsAndDrawsMagentaBoxes) {
    FontLibrary::SetFontFile({(dir.path / "no-such-font.ttf").string(), 0, "Nothing"});
    // Capture begins after the font is set, so the error must come from drawing text with it.
    log::LogCapture capture;
    render->AddOverlayPass([](DrawList& dl) {
        dl.DrawText("继续", 20, Color::White(), {100, 100, 200, 40});
    });
    const Image img = Frame();
    FontLibrary::Reset();
    EXPECT_TRUE(capture.Contains(log::Level::Error, "no-such-font.ttf"));
    EXPECT_EQ(img.At(105, 105), kMagenta);
}

}  // namespace
}  // namespace ef::test
