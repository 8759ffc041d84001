// The contact sheet: every skin of both characters is drawn, each looks different from every
// other, the picture is the same on every run, and a request for something missing fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "tools/contactsheet/ContactSheet.hpp"

namespace ef::contactsheet {
namespace {

// A hash of the pixels of one cell, and how many of them differ from the tile's background.
struct CellPrint {
    uint64_t hash = 1469598103934665603ull;
    int inked = 0;
};

CellPrint Print(const Image& image, const CellRect& r) {
    CellPrint p;
    const Rgba8 background = image.At(r.x + 4, r.y + 4);
    for (int y = r.y; y < r.y + r.height - 30; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Rgba8 c = image.At(x, y);
            for (uint8_t v : {c.r, c.g, c.b}) p.hash = (p.hash ^ v) * 1099511628211ull;
            if (!(c == background)) ++p.inked;
        }
    return p;
}

TEST(ContactSheet, SixtySkinsAllDrawnAndAllDifferent) {
    SheetLayout layout = SkinsSheet("idle", 0.5f);
    layout.cellWidth = 80;
    layout.cellHeight = 100;
    ASSERT_EQ(layout.cells.size(), 60u);
    auto image = Render(layout);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, SheetWidth(layout));
    EXPECT_EQ(image->height, SheetHeight(layout));

    std::map<uint64_t, std::string> seen;
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const CellPrint p = Print(*image, CellRectOf(layout, i));
        // A character 1.2 units tall in a 1.5-unit cell covers a good part of it.
        EXPECT_GT(p.inked, 80 * 70 / 6) << layout.cells[i].label << " is nearly empty";
        auto [it, fresh] = seen.emplace(p.hash, layout.cells[i].label);
        EXPECT_TRUE(fresh) << layout.cells[i].label << " looks exactly like " << it->second;
    }
}

TEST(ContactSheet, SamePixelsOnEveryRun) {
    SheetLayout layout = WeaponsSheet(3);
    layout.cellWidth = 64;
    layout.cellHeight = 80;
    auto a = Render(layout), b = Render(layout);
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_TRUE(a->pixels == b->pixels);
    // The three weapons differ from one another.
    EXPECT_NE(Print(*a, CellRectOf(layout, 0)).hash, Print(*a, CellRectOf(layout, 1)).hash);
    EXPECT_NE(Print(*a, CellRectOf(layout, 1)).hash, Print(*a, CellRectOf(layout, 2)).hash);
}

TEST(ContactSheet, StripsFollowTheAnimationAndMissingThingsFail) {
    auto strip = StripSheet("G4", "win_11", 4);
    ASSERT_TRUE(strip.ok()) << strip.error();
    ASSERT_EQ(strip->cells.size(), 4u);
    EXPECT_EQ(strip->cells.front().time, 0.0f);
    EXPECT_GT(strip->cells.back().time, 1.0f);  // ends at the end of one pass

    EXPECT_FALSE(StripSheet("G4", "moonwalk").ok());
    EXPECT_FALSE(StripSheet("X4", "idle").ok());
    SheetLayout bad = SkinsSheet("idle", 0, 1);
    bad.cells[0].skin = "Char/B99";
    auto r = Render(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("Char/B99"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace ef::contactsheet
