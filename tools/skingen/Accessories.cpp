/*
 * Turns outfit choices into small standalone SVG drawings and reports with each one its size and
 * the point where it attaches to the figure. A drawing function opens an SvgDoc, registers any
 * gradients, adds shapes mostly through a Pen, and packs the markup, size and anchor into an Art.
 * Later shapes cover earlier ones, so the order of the calls is part of the drawing. Hats, face,
 * neck and back pieces take their main colours from the outfit and yield nothing for None; weapons
 * are picked by number and use fixed colours.
 */
#include "tools/skingen/Accessories.hpp"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace ef::skingen {

namespace {

// Pasted into a tag as ready attributes. The round joins keep the sharp corners of crowns, wings
// and ears from growing long spikes where two outline segments meet.
constexpr const char* kLine =
    "stroke-width=\"4\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
// The lighter outline for small parts such as knots, buckles and gems, which a 4-unit line would
// swallow. Pen::Circle picks it for its outlined circles.
constexpr const char* kThin =
    "stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";

// Fills and outlines share these shorthands so each piece below reads as its shapes.
struct Pen {
    // Held by reference, so a Pen draws straight into the caller's document and must not outlive
    // it.
    SvgDoc& d;
    std::string line;
    // Expects a tag that is still open, such as "<rect x=... rx=...", with no fill, stroke or
    // closing "/>" of its own, because those are appended here. A complete tag passed in would
    // give broken markup.
    void Shape(const std::string& element, const std::string& fill, bool thin = false) {
        d.Add(fmt::format("{} fill=\"{}\" stroke=\"{}\" {}/>", element, fill, line,
                          thin ? kThin : kLine));
    }
    // Takes bare path data, wraps it in an open tag and leaves the closing to Shape.
    void Path(const std::string& path, const std::string& fill, bool thin = false) {
        Shape("<path d=\"" + path + "\"", fill, thin);
    }
    // Draws without an outline, for bands, linings and highlights that lie inside an outlined
    // shape. The extra text lands directly after the fill's closing quote, so it has to start with
    // a space, as in " fill-opacity=\"0.8\"".
    void Fill(const std::string& path, const std::string& fill, const char* extra = "") {
        d.Add(fmt::format("<path d=\"{}\" fill=\"{}\"{}/>", path, fill, extra));
    }
    // Draws an open line in a colour of its own rather than the outline colour. The explicit fill
    // of none matters: SVG otherwise fills a path with black, even one that isn't closed.
    void Stroke(const std::string& path, const std::string& colour, double width) {
        d.Add(
            fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
                        "stroke-linecap=\"round\" "
                        "stroke-linejoin=\"round\"/>",
                        path, colour, Num(width)));
    }
    // The outline is centred on the edge, so an outlined circle looks larger than its radius: with
    // r = 4 and a 2.5 stroke it reaches 5.25 from the centre. Pass false for dots and glints that
    // should keep their exact size.
    void Circle(double x, double y, double r, const std::string& fill, bool outline = true) {
        if (outline)
            Shape(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\"", Num(x), Num(y), Num(r)), fill,
                  true);
        else
            d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>", Num(x), Num(y),
                              Num(r), fill));
    }
};

// Registers a gradient made from one base colour and returns the fill value that points to it, so
// an id of "crown" gives "url(#crown)". An id must be unique within its document; "steel" and
// "felt" each serve two hats because those hats have separate documents.
std::string Grad(SvgDoc& d, const char* id, Rgb c, int light = 18, int dark = 18) {
    d.Def(VGradient(id, Lighten(c, light), Darken(c, dark)));
    return std::string("url(#") + id + ")";
}

// Builds the ten corners of a five-pointed star for a polygon's points attribute, alternating tips
// at full radius with notches at about 0.45 of it. It starts at the top tip and runs clockwise on
// screen, since y grows downward. For centre (64, 72) and r = 8 the first corner is (64, 64) and
// the second (66.32, 69.2).
std::string StarPoints(double cx, double cy, double r) {
    static const double ux[10] = {0, 0.29, 0.95, 0.44, 0.59, 0, -0.59, -0.44, -0.95, -0.29};
    static const double uy[10] = {-1, -0.35, -0.31, 0.13, 0.81, 0.45, 0.81, 0.13, -0.31, -0.35};
    std::string s;
    // The separator goes before a point rather than after it, which leaves no stray space at
    // either end of the list.
    for (int i = 0; i < 10; ++i)
        s += (i ? " " : "") + Num(cx + ux[i] * r) + "," + Num(cy + uy[i] * r);
    return s;
}

// Traces a heart with four cubic curves: from the bottom tip up the left side, over the left lobe
// to the dip, then the mirror image back down. The radius is half the width. With centre (33, 26)
// and r = 12 the tip is at y = 36.8, the dip at y = 19.4 and the left edge at x = 21.
std::string HeartPath(double cx, double cy, double r) {
    // Maps a point of the unit heart to document coordinates, so the curve below can be written in
    // fractions of the radius.
    auto p = [&](double x, double y) { return Num(cx + x * r) + " " + Num(cy + y * r); };
    return "M" + p(0, 0.9) + " C" + p(-0.5, 0.5) + " " + p(-1, 0.1) + " " + p(-1, -0.35) + " C" +
           p(-1, -0.8) + " " + p(-0.4, -1) + " " + p(0, -0.55) + " C" + p(0.4, -1) + " " +
           p(1, -0.8) + " " + p(1, -0.35) + " C" + p(1, 0.1) + " " + p(0.5, 0.5) + " " + p(0, 0.9) +
           " Z";
}

std::string Flower(double x, double y, double r, Rgb petal) {
    static const double ox[5] = {0, 0.95, 0.59, -0.59, -0.95},
                        oy[5] = {-1, -0.31, 0.81, 0.81, -0.31};
    std::string s;
    for (int i = 0; i < 5; ++i)
        s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>", Num(x + ox[i] * r),
                         Num(y + oy[i] * r), Num(r * 0.75), petal.str());
    s += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffe14d\"/>", Num(x), Num(y),
                     Num(r * 0.6));
    return s;
}

// Must be the last step for a drawing, as it takes the markup as it stands at the call. The size
// is not read back from the document, so the width and height passed here have to repeat the
// numbers given to the SvgDoc constructor.
Art Done(const SvgDoc& d, double w, double h, double ax, double ay) {
    return Art{d.str(), w, h, ax, ay};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hats: the anchor is the top of the head.

std::optional<Art> HatArt(Character c, const Outfit& o) {
    const std::string line = Body(c).line.str();
    // Strings for direct use as fills. The Rgb values in the outfit are still needed wherever a
    // lighter or darker shade is derived.
    const std::string h1 = o.hat1.str(), h2 = o.hat2.str();
    switch (o.hat) {
        case Hat::None:
            return std::nullopt;
        case Hat::Cap: {
            SvgDoc d(150, 70);
            Pen p{d, line};
            const std::string g = Grad(d, "crown", o.hat1);
            p.Path("M14 62 Q12 8 64 6 Q114 8 116 60 Z", g);
            p.Stroke("M64 8 Q72 30 68 58", Darken(o.hat1, 30).str(), 2.5);
            p.Stroke("M80 14 Q100 22 106 50", "#ffffff", 3);
            p.Circle(64, 7, 4, h2);
            // The peak comes after the crown so that it overlaps the crown's lower right edge. It
            // runs from x = 98 out to x = 148, which makes the cap face right, the same way as the
            // face pieces.
            p.Path("M100 52 Q130 48 148 60 Q142 68 114 66 L98 62 Z", h2);
            // The crown's lower edge is at y = 60 and the anchor at y = 44, so the cap comes down
            // 16 units over the head instead of balancing on top of it.
            return Done(d, 150, 70, 64, 44);
        }
        case Hat::Beanie:
        case Hat::PompomBeanie: {
            // Room for the pompom. The offset shifts the whole knit part down and also tells the
            // code further on whether to draw the ball. A plain beanie is 70 high with its anchor
            // at y = 40; the pompom version is 82 high with its anchor at y = 52, so both sit
            // alike on the head.
            const double oy = o.hat == Hat::PompomBeanie ? 12 : 0;
            SvgDoc d(124, 70 + oy);
            Pen p{d, line};
            const std::string g = Grad(d, "knit", o.hat1);
            // The numbered placeholders let one height serve both sides of the dome: {0} is the
            // shoulder, {1} the top and {2} the base. With an offset of 12 they become 16, 14 and
            // 68.
            p.Path(fmt::format("M10 {2} Q8 {0} 62 {1} Q116 {0} 114 {2} Z", Num(4 + oy), Num(2 + oy),
                               Num(56 + oy)),
                   g);
            // Ribs at x = 30, 46, 62, 78 and 94, even on both sides of the centre at 62. They end
            // 4 units below the top of the cuff, which is drawn next and hides their ends.
            for (int x = 30; x <= 94; x += 16)
                p.Stroke(fmt::format("M{} {} L{} {}", x, Num(16 + oy), x, Num(48 + oy)),
                         Darken(o.hat1, 18).str(), 2);
            p.Shape(fmt::format("<rect x=\"4\" y=\"{}\" width=\"116\" height=\"20\" rx=\"8\"",
                                Num(44 + oy)),
                    h2);
            // The ball is drawn after the knit dome so that its lower part, down to y = 23, covers
            // the dome's top at y = 14.
            if (oy > 0) {
                p.Circle(62, 12, 11, h2);
                p.Circle(59, 9, 4, Lighten(o.hat2, 40).str(), false);
            }
            return Done(d, 124, 70 + oy, 62, 40 + oy);
        }
        case Hat::Crown: {
            SvgDoc d(84, 56);
            Pen p{d, line};
            const std::string g = Grad(d, "gold", o.hat1, 35, 22);
            p.Path("M6 52 L4 14 L22 30 L30 6 L42 26 L54 6 L62 30 L80 14 L78 52 Z", g);
            p.Fill("M7 40 L77 40 L77 51 L7 51 Z", Darken(o.hat1, 12).str());
            p.Circle(42, 45.5, 4.5, h2);
            p.Circle(23, 45.5, 3, h2);
            p.Circle(61, 45.5, 3, h2);
            // These beads sit on the four outer spikes, so their coordinates repeat corners of the
            // zigzag path above. Move a spike and its bead has to move with it.
            for (auto [x, y] :
                 std::vector<std::pair<double, double>>{{4, 14}, {30, 6}, {54, 6}, {80, 14}})
                p.Circle(x, y, 3.5, Lighten(o.hat1, 30).str());
            p.Stroke("M12 20 L12 36", "#ffffff", 2.5);
            // The anchor is 20 units below the 56-high canvas, so the whole crown stands above the
            // anchored point.
            return Done(d, 84, 56, 42, 76);
        }
        case Hat::Wizard:
        case Hat::Witch: {
            SvgDoc d(140, 150);
            Pen p{d, line};
            const std::string g = Grad(d, "cone", o.hat1, 20, 25);
            if (o.hat == Hat::Wizard)
                p.Path("M26 130 Q44 80 60 40 Q72 14 104 6 Q92 22 90 40 Q96 90 114 130 Z", g);
            else
                p.Path("M28 130 Q46 84 56 50 Q60 24 26 8 Q72 8 84 40 Q96 84 112 130 Z", g);
            // The brim follows the cone to hide its straight lower edge at y = 130, and the hat
            // band then follows the brim. That order makes the cone seem to rise through the brim.
            p.Shape("<ellipse cx=\"70\" cy=\"132\" rx=\"66\" ry=\"13\"", Darken(o.hat1, 15).str());
            p.Path("M30 124 Q70 134 110 124 L107 110 Q70 120 33 110 Z", h2, true);
            if (o.hat == Hat::Wizard) {
                for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{
                         {64, 72, 8}, {82, 96, 6}, {52, 98, 5}})
                    p.Shape(fmt::format("<polygon points=\"{}\"", StarPoints(x, y, r)), h2, true);
            } else {
                // The buckle is a gold plate with a smaller patch in a darker band colour on top,
                // which looks like a hole showing the band behind it.
                p.Shape("<rect x=\"62\" y=\"113\" width=\"16\" height=\"14\" rx=\"2\"", "#ffd34d",
                        true);
                p.Fill("M66 117 L74 117 L74 123 L66 123 Z", Darken(o.hat2, 30).str());
            }
            return Done(d, 140, 150, 70, 126);
        }
        case Hat::TopHat: {
            SvgDoc d(120, 110);
            Pen p{d, line};
            const std::string g = Grad(d, "silk", o.hat1, 25, 15);
            p.Path("M22 96 L26 12 Q60 4 94 12 L98 96 Z", g);
            // This ellipse closes the top of the crown. Its lighter shade makes it look like a
            // flat lid seen slightly from above.
            p.Shape("<ellipse cx=\"60\" cy=\"12\" rx=\"34\" ry=\"7\"", Lighten(o.hat1, 20).str());
            p.Fill("M24 78 L96 78 L97 93 L23 93 Z", h2);
            p.Stroke("M34 20 L32 72", "#ffffff", 2.5);
            // The brim is last because it has to cover the crown's lower edge. At the middle its
            // upper curve reaches y = 92, just over the band's lower edge at y = 93, so no gap
            // shows between them.
            p.Path("M2 98 Q60 86 118 98 Q116 108 60 108 Q4 108 2 98 Z", o.hat1.str());
            return Done(d, 120, 110, 60, 86);
        }
        case Hat::Cowboy: {
            SvgDoc d(170, 90);
            Pen p{d, line};
            const std::string g = Grad(d, "felt", o.hat1);
            p.Path("M44 74 Q38 24 62 16 Q85 26 108 16 Q132 24 126 74 Z", g);
            p.Path("M42 62 Q85 70 128 62 L127 72 Q85 80 43 72 Z", h2, true);
            // Here the brim passes in front of the crown, with raised tips at both ends. Sunhat
            // and Fedora draw theirs first, so the crown stands in front instead.
            p.Path(
                "M2 60 Q14 76 40 74 Q85 82 130 74 Q156 76 168 60 Q166 84 120 86 Q85 90 50 86 Q4 84 "
                "2 60 Z",
                Darken(o.hat1, 8).str());
            return Done(d, 170, 90, 85, 66);
        }
        case Hat::Headband: {
            SvgDoc d(140, 60);
            Pen p{d, line};
            // The two loose ends come first so that the band covers the place where they are tied.
            p.Path("M12 30 L0 48 L8 52 L18 34 Z", h1, true);
            p.Path("M14 32 L6 58 L16 58 L20 36 Z", Darken(o.hat1, 15).str(), true);
            p.Path("M10 24 Q70 16 130 24 L130 37 Q70 29 10 37 Z", h1);
            p.Circle(108, 29, 5.5, h2);
            // The anchor is above the band: its upper edge at the middle is at y = 20 and the
            // anchor at y = 6, so the band lies 14 units down the head, across the forehead.
            return Done(d, 140, 60, 70, 6);
        }
        case Hat::Helmet: {
            SvgDoc d(130, 100);
            Pen p{d, line};
            const std::string g = Grad(d, "steel", o.hat1, 40, 30);
            // The plume is drawn before the shell, which then hides its root.
            p.Path("M62 12 Q40 -2 6 8 Q28 14 40 26 Q54 20 62 12 Z", h2);
            // The outline steps inward at the bottom: below y = 64 the space between x = 26 and x
            // = 104 stays open for the face, and the strips left on either side form the cheek
            // guards.
            p.Path("M8 86 Q4 6 65 4 Q126 6 122 86 L106 90 L104 64 L26 64 L24 90 Z", g);
            p.Path("M10 54 Q65 48 120 54 L120 65 Q65 59 10 65 Z", Darken(o.hat1, 20).str(), true);
            p.Stroke("M65 8 L65 48", "#ffffff", 3);
            p.Circle(20, 59.5, 2.2, Lighten(o.hat1, 40).str(), false);
            p.Circle(110, 59.5, 2.2, Lighten(o.hat1, 40).str(), false);
            return Done(d, 130, 100, 65, 50);
        }
        case Hat::Bandana: {
            SvgDoc d(130, 82);
            Pen p{d, line};
            p.Path("M10 56 L0 76 L12 80 Z", h1, true);
            p.Path("M12 58 L18 82 L26 74 Z", Darken(o.hat1, 12).str(), true);
            p.Path("M8 62 Q4 4 64 2 Q124 4 120 60 Q64 52 8 62 Z", h1);
            for (auto [x, y] : std::vector<std::pair<double, double>>{
                     {30, 20}, {60, 13}, {90, 20}, {46, 36}, {78, 38}, {104, 40}, {22, 46}})
                p.Circle(x, y, 3.2, h2, false);
            // The knot goes on last, over the point where the two tails meet the edge of the
            // cloth.
            p.Circle(12, 58, 6, h1);
            return Done(d, 130, 82, 64, 40);
        }
        case Hat::Chef: {
            SvgDoc d(120, 130);
            Pen p{d, line};
            const std::vector<std::tuple<double, double, double>> puffs = {
                {30, 66, 26}, {60, 44, 32}, {92, 64, 26}, {44, 82, 22}, {78, 82, 22}};
            // A first pass lays down every puff in the outline colour. The 8-wide stroke is
            // centred on the edge, so it adds 4 units all round: a puff of radius 26 becomes a
            // dark disc of radius 30.
            for (auto [x, y, r] : puffs)
                d.Add(
                    fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\" stroke=\"{}\" "
                                "stroke-width=\"8\"/>",
                                Num(x), Num(y), Num(r), line, line));
            // The second pass puts the plain puffs on top, leaving a 4-unit rim around the cloud
            // as a whole. Joining the two loops would let the rim of one puff cut across its
            // neighbour.
            for (auto [x, y, r] : puffs) p.Circle(x, y, r, h1, false);
            p.Circle(50, 34, 10, "#ffffff", false);
            p.Path("M18 98 L102 98 L100 124 Q60 128 20 124 Z", h1);
            for (int x = 40; x <= 80; x += 20)
                p.Stroke(fmt::format("M{} 102 L{} 122", x, x), h2, 2.5);
            return Done(d, 120, 130, 60, 104);
        }
        case Hat::Party: {
            SvgDoc d(60, 90);
            Pen p{d, line};
            const std::string g = Grad(d, "paper", o.hat1);
            p.Path("M6 84 L34 12 L56 80 Q30 92 6 84 Z", g);
            for (auto [x, y] : std::vector<std::pair<double, double>>{
                     {34, 34}, {26, 56}, {44, 60}, {18, 78}, {38, 80}})
                p.Circle(x, y, 3.5, h2, false);
            p.Circle(34, 11, 8, h2);
            return Done(d, 60, 90, 26, 100);
        }
        case Hat::Santa: {
            SvgDoc d(140, 100);
            Pen p{d, line};
            const std::string g = Grad(d, "cloth", o.hat1);
            p.Path("M16 78 Q24 24 66 14 Q98 10 112 32 Q120 56 124 78 Z", g);
            p.Path("M62 16 Q26 16 14 52 L26 58 Q34 30 72 26 Z", g);
            p.Circle(17, 58, 10, h2);
            // The fur band comes last, covering the lower edge of the cloth and the bottom of the
            // bobble, which reaches y = 68 while the band starts at y = 66.
            p.Shape("<rect x=\"4\" y=\"66\" width=\"128\" height=\"22\" rx=\"11\"", h2);
            return Done(d, 140, 100, 66, 70);
        }
        case Hat::Viking: {
            SvgDoc d(170, 100);
            Pen p{d, line};
            const std::string g = Grad(d, "steel", o.hat1, 40, 30);
            // Both horns are drawn ahead of the shell so that it hides their wide bases and they
            // seem to come out from behind it.
            p.Path("M40 70 Q12 64 8 16 Q24 42 50 52 Z", h2);
            p.Path("M130 70 Q158 64 162 16 Q146 42 120 52 Z", h2);
            p.Path("M34 84 Q30 18 85 14 Q140 18 136 84 Z", g);
            p.Path("M30 74 Q85 66 140 74 L140 88 Q85 80 30 88 Z", Darken(o.hat1, 20).str(), true);
            p.Stroke("M85 18 L85 68", "#ffffff", 3);
            for (int x = 44; x <= 126; x += 20)
                p.Circle(x, 80, 2.3, Lighten(o.hat1, 40).str(), false);
            return Done(d, 170, 100, 85, 70);
        }
        case Hat::Halo: {
            SvgDoc d(90, 30);
            // The ring is built from three strokes on nearly the same ellipse: a wide faint glow,
            // the solid ring, then a thin highlight raised by one unit. Drawn in another order,
            // the wider strokes would cover the narrower ones.
            d.Add(fmt::format(
                "<ellipse cx=\"45\" cy=\"15\" rx=\"38\" ry=\"10\" fill=\"none\" stroke=\"{}\" "
                "stroke-opacity=\"0.35\" stroke-width=\"12\"/>",
                h2));
            d.Add(fmt::format(
                "<ellipse cx=\"45\" cy=\"15\" rx=\"38\" ry=\"10\" fill=\"none\" stroke=\"{}\" "
                "stroke-width=\"6\"/>",
                h1));
            d.Add(fmt::format(
                "<ellipse cx=\"45\" cy=\"14\" rx=\"38\" ry=\"10\" fill=\"none\" stroke=\"{}\" "
                "stroke-width=\"2\"/>",
                h2));
            // The canvas is 30 high but the anchor is at y = 74, so the halo floats with 44 units
            // of empty space between its picture and the head.
            return Done(d, 90, 30, 45, 74);
        }
        case Hat::Horns: {
            SvgDoc d(130, 70);
            Pen p{d, line};
            const std::string g = Grad(d, "horn", o.hat1, 30, 10);
            p.Path("M22 66 Q12 30 28 2 Q34 32 50 60 Z", g);
            p.Path("M80 60 Q96 32 102 2 Q118 30 108 66 Z", g);
            p.Stroke("M22 44 Q32 40 40 46", h2, 3);
            p.Stroke("M90 46 Q98 40 108 44", h2, 3);
            return Done(d, 130, 70, 65, 60);
        }
        case Hat::BunnyEars: {
            SvgDoc d(110, 120);
            Pen p{d, line};
            p.Path("M30 116 Q8 60 22 8 Q40 0 44 40 Q48 80 46 114 Z", h1);
            p.Fill("M32 100 Q20 60 28 20 Q36 22 38 50 Q40 80 40 100 Z", h2);
            p.Path("M62 114 Q58 70 74 20 Q88 4 98 16 Q100 52 80 116 Z", h1);
            p.Fill("M68 98 Q68 66 78 30 Q88 20 90 30 Q88 60 76 100 Z", h2);
            return Done(d, 110, 120, 55, 112);
        }
        case Hat::CatEars: {
            SvgDoc d(120, 60);
            Pen p{d, line};
            p.Shape("<polygon points=\"8,58 16,6 50,46\"", h1);
            p.Fill("M16 48 L20 18 L38 42 Z", h2);
            // The right ear is the left one mirrored about x = 60, each x becoming 120 - x: 8, 16
            // and 50 turn into 112, 104 and 70. A change to one ear needs the same change to the
            // other, inner patch included.
            p.Shape("<polygon points=\"70,46 104,6 112,58\"", h1);
            p.Fill("M82 42 L100 18 L104 48 Z", h2);
            return Done(d, 120, 60, 60, 58);
        }
        case Hat::Tiara: {
            SvgDoc d(70, 36);
            Pen p{d, line};
            const std::string g = Grad(d, "metal", o.hat1, 35, 15);
            p.Path("M4 32 Q35 22 66 32 L62 14 L50 24 L35 2 L20 24 L8 14 Z", g, true);
            p.Circle(35, 21, 5, h2);
            p.Circle(33.5, 19.5, 1.6, "#ffffff", false);
            // The anchor's x is 28, not the canvas centre of 35, so the middle jewel lands 7 units
            // to the right of the anchored point, toward the side the face is turned to.
            return Done(d, 70, 36, 28, 46);
        }
        case Hat::Bow: {
            SvgDoc d(80, 54);
            Pen p{d, line};
            p.Path("M38 30 L26 52 L36 50 L42 32 Z", Darken(o.hat1, 10).str(), true);
            p.Path("M42 30 L56 52 L46 52 Z", Darken(o.hat1, 10).str(), true);
            p.Path("M40 27 Q20 4 6 12 Q0 27 6 42 Q20 50 40 27 Z", h1);
            p.Path("M40 27 Q60 4 74 12 Q80 27 74 42 Q60 50 40 27 Z", h1);
            p.Fill("M38 27 Q22 14 12 18 Q10 27 14 34 Q24 38 38 27 Z", h2);
            p.Fill("M42 27 Q58 14 68 18 Q70 27 66 34 Q56 38 42 27 Z", h2);
            p.Circle(40, 27, 7, h1);
            // The bow is worn to one side: its knot at (40, 27) ends up 24 units right of the
            // anchor and 4 below it.
            return Done(d, 80, 54, 16, 23);
        }
        case Hat::FlowerCrown: {
            SvgDoc d(140, 50);
            Pen p{d, line};
            p.Stroke("M8 40 Q70 6 132 40", "#3a9a3a", 4);
            const std::vector<std::pair<double, double>> spots = {
                {12, 38}, {32, 26}, {52, 19}, {72, 16}, {92, 19}, {112, 26}, {130, 38}};
            // One leaf goes halfway between each pair of neighbouring flowers and 4 units lower,
            // so the first is at (22, 36). Comparing i + 1 with the size, rather than subtracting
            // one from it, avoids unsigned wraparound if the list is ever emptied.
            for (size_t i = 0; i + 1 < spots.size(); ++i)
                d.Add(
                    fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"6\" ry=\"3\" fill=\"#5ac85a\"/>",
                                Num((spots[i].first + spots[i + 1].first) / 2),
                                Num((spots[i].second + spots[i + 1].second) / 2 + 4)));
            // Flowers go over the vine and leaves. Even positions take the first hat colour and
            // odd ones the second, so the seven flowers begin and end with the first.
            for (size_t i = 0; i < spots.size(); ++i)
                d.Add(Flower(spots[i].first, spots[i].second, 6.5, i % 2 ? o.hat2 : o.hat1));
            return Done(d, 140, 50, 70, 34);
        }
        case Hat::Beret: {
            SvgDoc d(130, 60);
            Pen p{d, line};
            const std::string g = Grad(d, "wool", o.hat1);
            p.Shape("<rect x=\"64\" y=\"2\" width=\"7\" height=\"8\" rx=\"2\"", h2, true);
            p.Path("M4 40 Q10 6 70 8 Q130 10 126 40 Q64 56 4 40 Z", g);
            return Done(d, 130, 60, 60, 44);
        }
        case Hat::SailorCap: {
            SvgDoc d(120, 72);
            Pen p{d, line};
            const std::string g = Grad(d, "cap", o.hat1, 10, 12);
            p.Path("M12 58 L2 72 L10 72 L20 62 Z", h2, true);
            p.Path("M10 58 Q10 10 60 8 Q110 10 110 58 Z", g);
            p.Shape("<rect x=\"8\" y=\"50\" width=\"104\" height=\"14\" rx=\"4\"", h2);
            p.Circle(88, 57, 3, "#ffd34d", false);
            return Done(d, 120, 72, 60, 46);
        }
        case Hat::Goggles: {
            SvgDoc d(130, 44);
            Pen p{d, line};
            p.Path("M4 24 Q65 14 126 24 L126 32 Q65 22 4 32 Z", h1, true);
            // Both eyecups sit right of the strap's middle at x = 65, as the head is turned. Rim,
            // lens and glint are stacked from large to small, and the glint is offset 3 units up
            // and left.
            for (double x : {74.0, 102.0}) {
                p.Circle(x, 25, 12, "#9aa4b4");
                p.Circle(x, 25, 8, h2, false);
                p.Circle(x - 3, 22, 2.6, "#ffffff", false);
            }
            return Done(d, 130, 44, 65, 10);
        }
        case Hat::Antenna: {
            SvgDoc d(120, 80);
            Pen p{d, line};
            // An open line cannot carry an outline of its own, so each stalk is drawn twice: 7
            // wide in the outline colour, then 3.5 wide in the hat colour, which leaves a 1.75
            // edge on each side. The base band at the end covers the feet.
            p.Stroke("M44 70 Q36 40 26 14", line, 7);
            p.Stroke("M76 70 Q86 40 96 12", line, 7);
            p.Stroke("M44 70 Q36 40 26 14", h1, 3.5);
            p.Stroke("M76 70 Q86 40 96 12", h1, 3.5);
            p.Circle(26, 12, 8, h2);
            p.Circle(96, 10, 8, h2);
            p.Circle(23.5, 9.5, 2.5, "#ffffff", false);
            p.Circle(93.5, 7.5, 2.5, "#ffffff", false);
            p.Path("M30 74 Q60 62 90 74 L90 80 Q60 70 30 80 Z", h1, true);
            return Done(d, 120, 80, 60, 70);
        }
        case Hat::Sunhat: {
            SvgDoc d(170, 80);
            Pen p{d, line};
            const std::string g = Grad(d, "straw", o.hat1, 15, 10);
            p.Path("M2 62 Q85 44 168 62 Q160 80 85 78 Q10 80 2 62 Z", Darken(o.hat1, 6).str());
            p.Path("M42 64 Q40 18 85 16 Q130 18 128 64 Z", g);
            p.Fill("M42 52 Q85 60 128 52 L128 62 Q85 70 42 62 Z", h2);
            p.Path("M44 58 L30 76 L42 78 Z", h2, true);
            return Done(d, 170, 80, 85, 56);
        }
        case Hat::NurseCap: {
            SvgDoc d(70, 40);
            Pen p{d, line};
            p.Path("M6 36 L12 8 Q35 2 58 8 L64 36 Q35 30 6 36 Z", h1);
            // A cross centred at (35, 19), with arms 16 long and 6 thick.
            p.Fill(
                "M32 11 L38 11 L38 16 L43 16 L43 22 L38 22 L38 27 L32 27 L32 22 L27 22 L27 16 L32 "
                "16 Z",
                h2);
            return Done(d, 70, 40, 30, 52);
        }
        case Hat::Fedora: {
            SvgDoc d(150, 84);
            Pen p{d, line};
            const std::string g = Grad(d, "felt", o.hat1);
            p.Path("M4 66 Q75 56 146 66 Q140 82 75 80 Q10 82 4 66 Z", Darken(o.hat1, 10).str());
            p.Path("M34 68 Q30 20 56 14 Q75 22 94 14 Q120 20 116 68 Z", g);
            p.Fill("M33 56 Q75 62 117 56 L117 66 Q75 72 33 66 Z", h2);
            return Done(d, 150, 84, 75, 60);
        }
    }
    // Reached for a value that no case handles. With no default label, a compiler that has switch
    // warnings on can point out a hat missing from the list.
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Face pieces: drawn around the eyes (far eye 33,26; near eye 61,25); anchor is the head bone.

std::optional<Art> FaceArt(Character c, const Outfit& o) {
    const std::string line = Body(c).line.str();
    const std::string f1 = o.face1.str();
    SvgDoc d(100, 72);
    Pen p{d, line};
    switch (o.face) {
        case Face::None:
            return std::nullopt;
        case Face::Glasses:
            // The side arm begins where the far lens ends: centre 33 less radius 11 gives x = 22.
            // It runs left, toward the ear.
            p.Stroke("M22 25 L6 22", f1, 3);
            d.Add(
                fmt::format("<circle cx=\"33\" cy=\"26\" r=\"11\" fill=\"#ffffff\" "
                            "fill-opacity=\"0.25\" stroke=\"{}\" "
                            "stroke-width=\"3\"/>",
                            f1));
            // The near lens is larger, 12.5 against 11, because the head is partly turned. The
            // fill is a quarter opaque, so the eye beneath still shows.
            d.Add(fmt::format(
                "<circle cx=\"61\" cy=\"25\" r=\"12.5\" fill=\"#ffffff\" fill-opacity=\"0.25\" "
                "stroke=\"{}\" stroke-width=\"3\"/>",
                f1));
            // The bridge spans the gap between the rims, from 33 + 11 = 44 to 61 - 12.5 = 48.5.
            // Changing a lens means recalculating these ends.
            p.Stroke("M44 25 Q46 21 48.5 24", f1, 3);
            break;
        case Face::Sunglasses:
            p.Stroke("M20 20 L76 18", f1, 4);
            p.Path("M22 20 L44 20 Q44 36 33 36 Q22 36 22 20 Z", f1, true);
            p.Path("M48 19 L74 18 Q74 37 61 37 Q48 37 48 19 Z", f1, true);
            p.Stroke("M27 24 L32 22", "#ffffff", 2);
            p.Stroke("M53 23 L59 21", "#ffffff", 2);
            break;
        case Face::StarGlasses:
            p.Stroke("M22 24 L6 22", f1, 3);
            p.Shape(fmt::format("<polygon points=\"{}\"", StarPoints(33, 27, 14)), f1, true);
            p.Shape(fmt::format("<polygon points=\"{}\"", StarPoints(62, 26, 16)), f1, true);
            // A smaller dark star on the same centre leaves the outer one visible as a frame
            // around the lens.
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"#2a2a3a\" fill-opacity=\"0.8\"/>",
                              StarPoints(33, 27, 8)));
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"#2a2a3a\" fill-opacity=\"0.8\"/>",
                              StarPoints(62, 26, 9.5)));
            break;
        case Face::HeartGlasses:
            p.Stroke("M22 24 L6 22", f1, 3);
            p.Path(HeartPath(33, 26, 12), f1, true);
            p.Path(HeartPath(62, 25, 14), f1, true);
            p.Fill(HeartPath(33, 26.5, 7.5), "#ffd0e4", " fill-opacity=\"0.85\"");
            p.Fill(HeartPath(62, 25.5, 9), "#ffd0e4", " fill-opacity=\"0.85\"");
            break;
        case Face::Eyepatch:
            // The strap comes first and crosses the full canvas. At x = 61 it is at y = 28, so the
            // patch covers it there, while at x = 33 it is at y = 18 and passes above the
            // uncovered eye.
            p.Stroke("M0 6 L100 42", f1, 3);
            d.Add(fmt::format(
                "<ellipse cx=\"61\" cy=\"26\" rx=\"12\" ry=\"11\" fill=\"{}\" stroke=\"{}\" {}/>",
                f1, line, kThin));
            break;
        case Face::NinjaMask:
            // The upper edge stays at y = 36 to 37, below both eyes, so the mask hides the lower
            // face alone.
            p.Path("M0 37 L83 36 Q82 60 40 60 Q4 60 0 50 Z", f1);
            p.Stroke("M54 44 Q62 48 70 44", Lighten(o.face1, 25).str(), 2.5);
            break;
        case Face::HeroMask:
            d.Add(fmt::format(
                "<path d=\"M19 22 L4 14 L6 24 Z M19 26 L6 34 L12 26 Z\" fill=\"{}\"/>", f1));
            // Mask and eye openings form one path, and the even-odd rule turns the inner ellipses
            // into holes around (33, 26) and (61, 25). Each ellipse takes two half arcs because an
            // SVG arc that ends where it starts draws nothing. Being part of the path, the holes
            // get the outline too.
            d.Add(
                fmt::format("<path d=\"M18 17 Q33 9 47 17 Q61 8 76 15 Q80 25 73 33 Q61 37 47 30 "
                            "Q33 37 22 33 Q14 25 18 17 Z "
                            "M26.5 26 A6.5 7.5 0 1 0 39.5 26 A6.5 7.5 0 1 0 26.5 26 Z M53.5 25 "
                            "A7.5 8.5 0 1 0 68.5 25 A7.5 8.5 0 "
                            "1 0 53.5 25 Z\" fill=\"{}\" fill-rule=\"evenodd\" stroke=\"{}\" {}/>",
                            f1, line, kThin));
            break;
        case Face::Monocle:
            d.Add(fmt::format(
                "<circle cx=\"61\" cy=\"25\" r=\"12.5\" fill=\"#ffffff\" fill-opacity=\"0.25\" "
                "stroke=\"{}\" stroke-width=\"3\"/>",
                f1));
            // The cord starts at the lowest point of the ring, 25 + 12.5 = 37.5.
            p.Stroke("M61 37.5 Q66 54 54 70", f1, 1.6);
            break;
    }
    // Measured from this anchor the far eye is 3 units left and 31 up, and the near eye 25 right
    // and 32 up. Moving the eye positions in the drawings means moving the anchor by the same
    // amount.
    return Done(d, 100, 72, 36, 57);
}

// ---------------------------------------------------------------------------------------------
// Neck pieces: anchor is the neck point at the top of the torso.

std::optional<Art> NeckArt(Character c, const Outfit& o) {
    const std::string line = Body(c).line.str();
    const std::string n1 = o.neck1.str();
    SvgDoc d(80, 60);
    Pen p{d, line};
    switch (o.neck) {
        case Neck::None:
            return std::nullopt;
        case Neck::Scarf:
            // The hanging end is drawn first so that the wrapped part, drawn after it, covers its
            // top.
            p.Path("M16 20 L8 50 L22 52 L26 24 Z", n1);
            p.Stroke("M12 42 L23 44", Darken(o.neck1, 25).str(), 3);
            p.Path("M12 10 Q40 24 68 10 L70 22 Q40 38 10 22 Z", n1);
            p.Stroke("M24 19 L26 28 M52 19 L50 28", Darken(o.neck1, 25).str(), 3);
            break;
        case Neck::BowTie:
            p.Path("M40 22 L26 14 L26 32 Z", n1, true);
            p.Path("M40 22 L54 14 L54 32 Z", n1, true);
            // The knot covers (40, 22), where the points of the two wings touch.
            p.Shape("<rect x=\"36\" y=\"18\" width=\"8\" height=\"8\" rx=\"2\"",
                    Darken(o.neck1, 15).str(), true);
            break;
        case Neck::Medal:
            p.Stroke("M24 10 L40 34 L56 10", Darken(o.neck1, 10).str(), 3);
            // The disc reaches up to y = 30 and so hides the tip of the ribbon's V at y = 34.
            p.Circle(40, 38, 8, n1);
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"/>", StarPoints(40, 38.5, 5),
                              Darken(o.neck1, 30).str()));
            break;
        case Neck::Tie:
            p.Path("M35 16 L45 16 L43 23 L37 23 Z", Darken(o.neck1, 10).str(), true);
            p.Path("M37 23 L43 23 L47 46 L40 54 L33 46 Z", n1, true);
            break;
        case Neck::Neckerchief:
            p.Path("M14 12 Q40 22 66 12 L40 40 Z", n1);
            p.Circle(40, 18, 4.5, Darken(o.neck1, 15).str());
            break;
        case Neck::Ribbon:
            p.Path("M38 20 L32 36 L38 34 Z", Darken(o.neck1, 10).str(), true);
            p.Path("M42 20 L48 36 L42 34 Z", Darken(o.neck1, 10).str(), true);
            p.Path("M40 19 Q30 8 24 13 Q22 20 24 26 Q30 30 40 19 Z", n1, true);
            p.Path("M40 19 Q50 8 56 13 Q58 20 56 26 Q50 30 40 19 Z", n1, true);
            p.Circle(40, 19, 3.6, n1);
            break;
    }
    return Done(d, 80, 60, 40, 12);
}

// ---------------------------------------------------------------------------------------------
// Back pieces: anchor is the upper back, 0.22 above the hip.

std::optional<Art> BackArt(Character c, const Outfit& o) {
    const std::string line = Body(c).line.str();
    const std::string b1 = o.back1.str(), b2 = o.back2.str();
    switch (o.back) {
        case Back::None:
            return std::nullopt;
        case Back::Cape: {
            SvgDoc d(100, 96);
            Pen p{d, line};
            const std::string g = Grad(d, "cape", o.back1, 15, 25);
            p.Path(
                "M30 4 Q58 0 86 4 Q94 50 98 88 Q82 82 66 90 Q50 82 34 90 Q18 82 2 90 Q8 48 30 4 Z",
                g);
            p.Fill("M28 10 Q12 50 6 84 Q10 84 14 82 Q18 48 32 12 Z", b2, " fill-opacity=\"0.8\"");
            // The anchor is at the middle of the top edge, which runs from x = 30 to x = 86, so
            // the cape hangs down from it.
            return Done(d, 100, 96, 58, 8);
        }
        case Back::Backpack: {
            SvgDoc d(48, 60);
            Pen p{d, line};
            const std::string g = Grad(d, "bag", o.back1);
            p.Shape("<rect x=\"4\" y=\"4\" width=\"40\" height=\"52\" rx=\"11\"", g);
            p.Shape("<rect x=\"9\" y=\"30\" width=\"28\" height=\"20\" rx=\"5\"", b2, true);
            p.Stroke("M8 18 Q24 26 40 18", Darken(o.back1, 30).str(), 2.5);
            // The anchor is 2 units past the right edge of the 48-wide canvas, which puts the
            // whole bag to the left of the anchored point, behind a figure facing right.
            return Done(d, 48, 60, 50, 6);
        }
        case Back::AngelWings: {
            SvgDoc d(120, 90);
            Pen p{d, line};
            // The smaller wing, in the second colour, comes first; the large one in the first
            // colour follows and takes the front. BatWings keeps the same order.
            p.Path("M82 40 Q100 8 118 12 Q112 22 114 30 Q104 34 106 42 Q94 44 86 52 Z", b2);
            p.Path(
                "M70 40 Q40 2 4 8 Q14 20 10 30 Q22 34 18 44 Q30 46 28 56 Q44 54 46 62 Q60 52 70 48 "
                "Z",
                b1);
            p.Stroke("M60 38 Q40 20 16 16 M56 44 Q40 34 24 34 M54 50 Q44 46 34 50", b2, 2.5);
            return Done(d, 120, 90, 76, 40);
        }
        case Back::BatWings: {
            SvgDoc d(120, 90);
            Pen p{d, line};
            p.Path("M82 40 Q100 10 118 8 Q112 22 116 32 Q106 32 104 44 Q96 40 86 52 Z", b2);
            p.Path("M70 40 Q50 4 4 6 Q14 20 10 36 Q20 30 26 46 Q34 38 40 58 Q50 46 70 50 Z", b1);
            p.Stroke("M68 42 L10 36 M68 44 L26 46 M68 46 L40 58", b2, 2);
            return Done(d, 120, 90, 76, 40);
        }
        case Back::FairyWings: {
            SvgDoc d(120, 90);
            // Pen::Path doesn't fit here: the lobes are see-through and are edged in the second
            // back colour instead of the body's outline colour. Where lobes overlap, the one
            // behind shows through.
            auto lobe = [&](const char* path) {
                d.Add(
                    fmt::format("<path d=\"{}\" fill=\"{}\" fill-opacity=\"0.7\" stroke=\"{}\" "
                                "stroke-width=\"2.5\" "
                                "stroke-linejoin=\"round\"/>",
                                path, b1, b2));
            };
            lobe("M84 40 Q104 0 118 12 Q122 30 86 46 Z");
            lobe("M70 40 Q30 -6 8 12 Q0 34 70 46 Z");
            lobe("M70 48 Q24 50 22 72 Q34 86 72 52 Z");
            Pen p{d, line};
            p.Stroke("M68 42 Q40 20 20 16 M68 50 Q46 60 32 70", b2, 1.6);
            return Done(d, 120, 90, 76, 40);
        }
        case Back::Jetpack: {
            SvgDoc d(56, 76);
            Pen p{d, line};
            const std::string g = Grad(d, "tank", o.back1, 30, 20);
            // Defined once ahead of the loop, as both flames refer to it and a second definition
            // would repeat the id.
            d.Def(VGradient3("fire", Rgb::Hex("#fff3b0"), Rgb::Hex("#ff9a2e"), Rgb::Hex("#ff3a1a"),
                             0.4));
            // The loop value is the left edge of a tank, giving tanks at 6 to 26 and 28 to 48.
            // Flame, tank, nozzle and stripe are drawn in that order, so the nozzle at y = 50 to
            // 57 hides both the flat top of the flame and the foot of the tank.
            for (double x : {6.0, 28.0}) {
                d.Add(fmt::format(
                    "<path d=\"M{} 56 L{} 56 L{} 74 Q{} 66 {} 74 Z\" fill=\"url(#fire)\"/>",
                    Num(x + 2), Num(x + 18), Num(x + 15), Num(x + 10), Num(x + 5)));
                p.Shape(fmt::format("<rect x=\"{}\" y=\"6\" width=\"20\" height=\"46\" rx=\"9\"",
                                    Num(x)),
                        g);
                p.Shape(fmt::format("<rect x=\"{}\" y=\"50\" width=\"14\" height=\"7\" rx=\"2\"",
                                    Num(x + 3)),
                        "#5a5a6a", true);
                p.Fill(fmt::format("M{} 16 L{} 16 L{} 22 L{} 22 Z", Num(x + 2), Num(x + 18),
                                   Num(x + 18), Num(x + 2)),
                       b2);
            }
            return Done(d, 56, 76, 52, 4);
        }
        case Back::FlameWings:
        case Back::IceWings: {
            SvgDoc d(130, 96);
            Pen p{d, line};
            const bool ice = o.back == Back::IceWings;
            // Runs from the lower right corner to the upper left, which on the large left wing
            // means from root to tip. No gradient units are given, so SVG fits it to the box of
            // each shape, and each shard or wing shows the full change of colour.
            d.Def(fmt::format(
                "<linearGradient id=\"wing\" x1=\"1\" y1=\"1\" x2=\"0\" y2=\"0\"><stop "
                "offset=\"0\" "
                "stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/></linearGradient>",
                b1, b2));
            if (ice) {
                // Triangles with the tip as the middle point; four point left and two point right.
                // The white lines drawn afterwards follow the first three toward their tips.
                const std::vector<std::string> shards = {
                    "76,44 40,2 50,30",  "76,46 6,10 34,40",   "76,50 4,46 36,56",
                    "76,54 18,80 46,62", "88,42 118,6 110,34", "88,48 126,40 106,54"};
                for (const std::string& s : shards)
                    p.Shape("<polygon points=\"" + s + "\"", "url(#wing)", true);
                p.Stroke("M74 44 L44 10 M74 48 L16 16 M74 52 L14 48", "#ffffff", 1.6);
            } else {
                // The right wing is drawn before the left one, and the inner flame in the second
                // colour lies on top of the left.
                p.Path("M88 42 Q104 20 120 4 Q116 18 126 24 Q112 30 118 42 Q102 42 92 52 Z",
                       "url(#wing)");
                p.Path(
                    "M76 42 Q60 10 40 2 Q46 14 34 14 Q26 10 10 16 Q20 22 14 30 Q8 34 2 40 Q16 44 "
                    "12 52 Q6 58 10 66 "
                    "Q22 62 28 70 Q34 62 46 64 Q56 56 76 52 Z",
                    "url(#wing)");
                p.Fill("M72 44 Q54 22 40 16 Q40 26 28 28 Q40 34 30 42 Q44 46 38 56 Q54 52 72 50 Z",
                       b2, " fill-opacity=\"0.8\"");
            }
            return Done(d, 130, 96, 80, 44);
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Weapons: blade up, the grip's centre on the bone.

Art WeaponArt(int n) {
    // Drawn on a 28 x 128 grid, shown broader and a little longer so the blade reads at
    // phone size.
    constexpr double kSx = 1.4, kSy = 1.1;
    SvgDoc d(28 * kSx, 128 * kSy);
    // The group stays open while the weapon is drawn and is closed after the switch. Outlines are
    // scaled as well, and unevenly: a 2.5 line becomes 3.5 thick on upright edges and 2.75 on
    // level ones.
    d.Add(fmt::format("<g transform=\"scale({} {})\">", Num(kSx), Num(kSy)));
    // No character is passed in, so weapons have a fixed dark outline.
    Pen p{d, "#241a1a"};
    // Call this after drawing the blade: the guard covers the blade's foot at y = 92 and the top
    // of the grip at y = 97. The pommel likewise hides the grip's lower end.
    auto hilt = [&](Rgb guard, Rgb grip, Rgb pommel) {
        p.Shape("<rect x=\"11\" y=\"97\" width=\"6\" height=\"21\" rx=\"2\"", grip.str(), true);
        p.Stroke("M11 103 L17 101 M11 109 L17 107 M11 115 L17 113", Darken(grip, 30).str(), 1.5);
        p.Circle(14, 121, 4.5, pommel.str());
        p.Shape("<rect x=\"3\" y=\"91\" width=\"22\" height=\"7\" rx=\"3\"", guard.str(), true);
    };
    // The sideways counterpart of Grad: it registers a light-to-dark gradient across the blade and
    // returns the fill reference.
    auto steel = [&](const char* id, Rgb c) {
        d.Def(HGradient(id, Lighten(c, 40), Darken(c, 20)));
        return std::string("url(#") + id + ")";
    };
    const Rgb gold = Rgb::Hex("#ffc530"), brown = Rgb::Hex("#6a3a1e"), silver = Rgb::Hex("#b8c4d4");
    switch (n) {
        case 1:  // wooden practice sword
            p.Path("M9 92 L9 18 Q14 6 19 18 L19 92 Z", "#c8945a");
            p.Stroke("M12 24 L12 50 M16 40 L16 84 M12 62 L12 86", "#8a5a2e", 1.5);
            hilt(Rgb::Hex("#8a5a2e"), brown, Rgb::Hex("#8a5a2e"));
            break;
        case 2:  // iron sword
            p.Path("M10 92 L10 16 L14 4 L18 16 L18 92 Z", steel("blade", silver));
            p.Stroke("M14 20 L14 86", "#7a8494", 1.6);
            hilt(Rgb::Hex("#7a8494"), brown, Rgb::Hex("#7a8494"));
            break;
        case 3:  // broadsword
            p.Path("M6 92 L6 22 L14 4 L22 22 L22 92 Z", steel("blade", silver));
            p.Stroke("M14 18 L14 86", "#7a8494", 2);
            hilt(gold, Rgb::Hex("#3a2a5a"), gold);
            // A wider guard laid over the one from hilt, which it covers completely: x from 0 to
            // 28 against 3 to 25.
            p.Shape("<rect x=\"0\" y=\"90\" width=\"28\" height=\"8\" rx=\"3\"", gold.str(), true);
            break;
        case 4:  // curved single-edged blade with a round guard
            p.Path("M11 92 Q9 50 15 4 Q22 40 18 92 Z", steel("blade", Rgb::Hex("#d8e0ea")));
            p.Stroke("M13 88 Q12 50 15 12", "#ffffff", 1.4);
            // Grip and guard are drawn by hand here, since hilt would add a straight guard and a
            // pommel. The oval guard is last and hides the joint.
            p.Shape("<rect x=\"11\" y=\"97\" width=\"6\" height=\"22\" rx=\"2\"", "#2a2a3a", true);
            p.Stroke("M11 100 L17 106 M17 100 L11 106 M11 108 L17 114 M17 108 L11 114", "#d8262e",
                     1.4);
            p.Shape("<ellipse cx=\"14\" cy=\"95\" rx=\"10\" ry=\"3.5\"", gold.str(), true);
            break;
        case 5:  // scimitar
            p.Path("M10 92 Q6 50 12 26 Q18 10 26 4 Q18 30 20 60 Q20 80 18 92 Z",
                   steel("blade", silver));
            hilt(gold, Rgb::Hex("#7a1a1a"), gold);
            break;
        case 6:  // rapier
            p.Path("M12.5 92 L12.5 8 L14 1 L15.5 8 L15.5 92 Z", steel("blade", silver));
            // The curved hand guard comes before hilt so that the straight guard passes in front
            // of it.
            p.Stroke("M4 100 Q4 84 14 86 Q24 84 24 100", gold.str(), 3);
            hilt(gold, Rgb::Hex("#2a2a3a"), gold);
            break;
        case 7: {  // flame blade
            // The jetpack uses the same id with other colours; that works because the two are
            // separate documents.
            d.Def(VGradient3("fire", Rgb::Hex("#fff3b0"), Rgb::Hex("#ff8a1a"), Rgb::Hex("#d8260e"),
                             0.4));
            p.Path(
                "M9 92 Q5 80 9 70 Q5 60 9 50 Q5 40 10 28 Q9 16 14 2 Q19 16 18 28 Q23 40 19 50 Q23 "
                "60 19 70 Q23 80 "
                "19 92 Z",
                "url(#fire)");
            p.Fill("M12 88 Q10 60 14 20 Q18 60 16 88 Z", "#fffbe0", " fill-opacity=\"0.8\"");
            hilt(Rgb::Hex("#2a2a2a"), Rgb::Hex("#5a1008"), Rgb::Hex("#ff6a1a"));
            break;
        }
        case 8: {  // frost blade
            d.Def(VGradient3("ice", Rgb::Hex("#ffffff"), Rgb::Hex("#8ad8ff"), Rgb::Hex("#2a64d8"),
                             0.5));
            p.Path("M8 92 L6 40 L14 2 L22 40 L20 92 Z", "url(#ice)");
            p.Stroke("M14 6 L14 88 M7 40 L14 52 L21 40", "#ffffff", 1.4);
            // The angular guard replaces the one from hilt, and the diamond at the end covers the
            // bottom of the grip.
            p.Shape("<polygon points=\"2,92 14,86 26,92 22,98 6,98\"", "#c8f2ff", true);
            p.Shape("<rect x=\"11\" y=\"97\" width=\"6\" height=\"21\" rx=\"2\"", "#2a4a8a", true);
            p.Shape("<polygon points=\"14,116 19,121 14,127 9,121\"", "#8ad8ff", true);
            break;
        }
        case 9:  // golden sword
            p.Path("M9 92 L9 18 L14 4 L19 18 L19 92 Z", steel("blade", gold));
            p.Stroke("M14 18 L14 86", "#a87a10", 1.6);
            hilt(gold, Rgb::Hex("#ffffff"), gold);
            // The gem sits at the centre of the guard, halfway between y = 91 and y = 98, and has
            // to come after hilt to stay visible.
            p.Circle(14, 94.5, 3.6, "#e8262e");
            break;
        case 10:  // energy blade
            // The glow is three nested bars, each inset 3 units from the last and brighter than
            // it. Corner radii of half the width give fully round ends, and the handle drawn next
            // covers the lower ones.
            d.Add(
                "<rect x=\"5\" y=\"2\" width=\"18\" height=\"92\" rx=\"9\" fill=\"#3affd8\" "
                "fill-opacity=\"0.35\"/>");
            d.Add("<rect x=\"8\" y=\"5\" width=\"12\" height=\"88\" rx=\"6\" fill=\"#6affe4\"/>");
            d.Add("<rect x=\"11\" y=\"8\" width=\"6\" height=\"84\" rx=\"3\" fill=\"#f0fffc\"/>");
            p.Shape("<rect x=\"9\" y=\"90\" width=\"10\" height=\"32\" rx=\"3\"", "#3a3a46", true);
            p.Fill("M9 96 L19 96 L19 99 L9 99 Z", "#9aa4b4");
            p.Circle(14, 106, 2.2, "#ff3a2a", false);
            break;
        case 11: {  // obsidian blade
            d.Def(HGradient("dark", Rgb::Hex("#7a4ab0"), Rgb::Hex("#2a1040")));
            p.Path("M8 92 L8 60 L5 50 L9 44 L7 30 L14 2 L21 30 L19 44 L23 50 L20 60 L20 92 Z",
                   "url(#dark)");
            p.Stroke("M14 10 L14 84", "#c8a0ff", 1.4);
            hilt(Rgb::Hex("#2a1a3a"), Rgb::Hex("#1a1024"), Rgb::Hex("#2a1a3a"));
            // Like the golden sword's gem, this one is centred on the guard and must follow hilt.
            p.Shape("<polygon points=\"14,89 18,94.5 14,100 10,94.5\"", "#d04aff", true);
            break;
        }
        case 12: {  // candy blade
            p.Path("M9 92 L9 14 Q14 2 19 14 L19 92 Z", "#ffffff");
            // Slanted stripes 5 thick, rising 6 units from left to right and repeating every 12.
            // The first has corners (9, 22), (19, 16), (19, 21) and (9, 27). The last, at y = 88,
            // reaches y = 99, past the blade's foot, where the grip and hearts drawn later overlap
            // it.
            for (int y = 16; y < 90; y += 12)
                d.Add(fmt::format("<polygon points=\"9,{} 19,{} 19,{} 9,{}\" fill=\"#ff3d8a\"/>",
                                  y + 6, y, y + 5, y + 11));
            // Draws the blade's outline again with no fill, because the stripes run the full width
            // and cover the inner half of the first outline.
            p.Path("M9 92 L9 14 Q14 2 19 14 L19 92 Z", "none");
            p.Shape("<rect x=\"11\" y=\"97\" width=\"6\" height=\"21\" rx=\"2\"", "#ff9ccc", true);
            p.Circle(14, 121, 4.5, "#ffe14d");
            p.Path(HeartPath(8, 95, 6), "#ff3d8a", true);
            p.Path(HeartPath(20, 95, 6), "#ff3d8a", true);
            break;
        }
    }
    // Closes the scaling group; it has to be added before the markup is read out.
    d.Add("</g>");
    // Size and anchor belong to the canvas outside the group, so they need the same factors: the
    // grid point (14, 108) becomes (19.6, 118.8). The grip spans y = 97 to 118, which puts that
    // point close to its middle.
    return Art{d.str(), 28 * kSx, 128 * kSy, 14 * kSx, 108 * kSy};
}

}  // namespace ef::skingen
