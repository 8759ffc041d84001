// Gradients in our SVG art draw as gradients, however their coordinates are written.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SdlImageCodec.hpp"

namespace ef::test {
namespace {

// Builds a 10 x 100 image filled from red to blue. The attributes set only the gradient's
// direction and units, so notations that mean the same line must give the same picture.
std::string GradientSvg(const std::string& attributes) {
    // The last piece uses the delimiter svg because its url(#g)" contains the two characters that
    // would end a plain raw string.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="100" viewBox="0 0 10 100">)"
           R"(<defs><linearGradient id="g" )" +
           attributes +
           R"(><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)"
           R"svg(</linearGradient></defs><rect width="10" height="100" fill="url(#g)"/></svg>)svg";
}

TEST(render_SvgGradient, TopToBottomInEveryNotationTheArtUses) {
    struct Case {
        const char* attributes;
    } cases[] = {
        {R"(x1="0" y1="0" x2="0" y2="1")"},                                   // fractions
        {R"(x1="0%" y1="0%" x2="0%" y2="100%")"},                             // percentages
        {R"(x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse")"},  // user units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto image = SdlImageCodec::RasteriseSvg(GradientSvg(c.attributes), 10, 100);
        ASSERT_TRUE(image.ok()) << image.error();
        // Four bytes per pixel and ten pixels per row, read at x = 5: row 2 starts at byte 80 and
        // its pixel at byte 100.
        const auto at = [&](int y) { return &image->pixels[size_t(y) * 10 * 4 + 5 * 4]; };
        // Row 2 lies about 2.5% down the gradient, so red is near 249; the limits leave room for
        // differences in rasterising.
        EXPECT_GT(at(2)[0], 200);  // red at the top
        EXPECT_LT(at(2)[2], 60);
        EXPECT_GT(at(97)[2], 200);  // blue at the bottom
        EXPECT_LT(at(97)[0], 60);
    }
}

TEST(render_SvgGradient, DocumentsWithoutBoundingBoxFractionsAreLeftAsWritten) {
    const std::string user = GradientSvg(R"(x2="100" gradientUnits="userSpaceOnUse")");
    EXPECT_EQ(SdlImageCodec::NormaliseSvgGradients(user), user);
    EXPECT_EQ(SdlImageCodec::NormaliseSvgGradients("not svg <"), "not svg <");
    // Without gradientUnits, y2="1" is a fraction of the bounding box and is rewritten as a
    // percentage.
    EXPECT_NE(SdlImageCodec::NormaliseSvgGradients(GradientSvg(R"(y2="1")")).find(R"(y2="100%")"),
              std::string::npos);
}

}  // namespace
}  // namespace ef::test
