/*
 * Draws the paintable pieces of the two characters as small SVG pictures, coloured from their
 * body, hair and outfit palettes. Functions that return an Art fill a fresh SvgDoc with gradients
 * and shapes, then hand it to Make with the box size and the anchor, the point of the picture that
 * sits on its bone. SVG paints in the order shapes are added, so that order is the layering: base
 * fill, then details, then usually an outline stroke that tidies the edges. The pieces share no
 * mutable state and can be drawn in any order. Characters face right, so larger x is the front,
 * and y grows downwards.
 */
#include "tools/skingen/Parts.hpp"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace ef::skingen {

namespace {

// Shared attribute text, passed as a format argument to the shapes that need a main outline. The
// stroke is centred on the edge, so 2 of its 4 units fall inside the shape; several parts rely on
// that to hide cloth that stops short of the edge or pokes just past it. Round joins keep sharp
// flame and crystal tips from growing long mitred spikes.
constexpr const char* kLine =
    "stroke-width=\"4\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
// The lighter stroke for inner details, so seams and folds stay weaker than the silhouette.
constexpr const char* kThin =
    "stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";

// Serialises the document, so it must be called after the last Def or Add. The size repeats the
// one given to SvgDoc. The anchor is in drawing units from the top left and may lie outside the
// box, as it does for the eyes and mouth. The distances quoted for the head and mouth work out at
// 200 drawing units per skeleton unit: 44 units make 0.22.
Art Make(const SvgDoc& doc, double w, double h, double ax, double ay) {
    return Art{doc.str(), w, h, ax, ay};
}

// An outline corner. The tip flag marks the point of a flame tongue; the sides touching it are
// curved by CurlPath, while a side between two plain corners stays straight.
struct Pt {
    double x, y;
    bool tip = false;
};

// A closed outline through the points; the sides of every tip bow outwards so that tongues of
// flame curl instead of being plain triangles.
std::string CurlPath(const std::vector<Pt>& pts, double bow = 0.22) {
    std::string d = "M" + Num(pts[0].x) + " " + Num(pts[0].y);
    // The index wraps round, so the last segment returns to the first point and gets its curve
    // too; the final Z alone would close the outline with a straight line.
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        if (!a.tip && !b.tip) {
            d += " L" + Num(b.x) + " " + Num(b.y);
            continue;
        }
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        // Left-hand normal of the segment (outwards for a clockwise outline on screen).
        const double nx = len > 0 ? dy / len : 0, ny = len > 0 ? -dx / len : 0;
        // The offset grows with the segment's length, so the curl looks alike at any size. A
        // 40-unit side into a tip moves the control point out by 0.22 * 40 = 8.8; a 50-unit side
        // leaving one moves it in by 0.132 * 50 = 6.6. The curve itself reaches half that
        // distance. When both ends are tips, the outward rule wins.
        const double k = (b.tip ? bow : -bow * 0.6) * len;
        const double cx = (a.x + b.x) / 2 + nx * k, cy = (a.y + b.y) / 2 + ny * k;
        d += " Q" + Num(cx) + " " + Num(cy) + " " + Num(b.x) + " " + Num(b.y);
    }
    return d + " Z";
}

// Shrinks or stretches an outline about (cx, cy), which stays put. The tip flags are carried over,
// so CurlPath curls the copy in the same places as the original.
std::vector<Pt> Scaled(const std::vector<Pt>& pts, double cx, double cy, double sx, double sy) {
    std::vector<Pt> out;
    for (const Pt& p : pts) out.push_back({cx + (p.x - cx) * sx, cy + (p.y - cy) * sy, p.tip});
    return out;
}

// Builds the value of a polygon's points attribute. The text is empty only before the first pair,
// which keeps a leading space out; an empty list gives an empty string.
std::string Poly(const std::vector<std::pair<double, double>>& pts) {
    std::string s;
    for (const auto& [x, y] : pts) s += (s.empty() ? "" : " ") + Num(x) + "," + Num(y);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Head, face

Art HeadArt(Character c) {
    const BodyPalette& b = Body(c);
    SvgDoc d(112, 100);
    // The gradient's fractions are relative to the shape's bounding box. Its centre at 0.62, 0.42
    // puts the light forward of the middle and above it, and the shade gathers at the back and
    // under the chin.
    d.Def(fmt::format(
        "<radialGradient id=\"skin\" cx=\"0.62\" cy=\"0.42\" r=\"0.62\"><stop offset=\"0\" "
        "stop-color=\"{}\"/><stop offset=\"0.62\" stop-color=\"{}\"/><stop offset=\"1\" "
        "stop-color=\"{}\"/></radialGradient>",
        Lighten(b.skin, 35).str(), b.skin.str(), b.skinShade.str()));
    // The ear goes in before the skull, which then covers all but its back rim. Added later, it
    // would lie on top of the face.
    d.Add(fmt::format(
        "<ellipse cx=\"12\" cy=\"62\" rx=\"9\" ry=\"12\" fill=\"{}\" stroke=\"{}\" {}/>",
        b.skin.str(), b.line.str(), kLine));
    d.Add(fmt::format("<ellipse cx=\"13\" cy=\"62\" rx=\"4\" ry=\"6\" fill=\"{}\"/>",
                      b.skinShade.str()));
    d.Add(
        fmt::format("<path d=\"M56 4 C88 4 108 22 108 50 C108 78 90 96 58 96 C26 96 6 80 6 52 C6 "
                    "22 26 4 56 4 Z\" "
                    "fill=\"url(#skin)\" stroke=\"{}\" {}/>",
                    b.line.str(), kLine));
    // The front cheek is larger and stronger than the back one, 10 by 6 against 8 by 5, which
    // suits a head turned partly to the right.
    d.Add(fmt::format(
        "<ellipse cx=\"90\" cy=\"74\" rx=\"10\" ry=\"6\" fill=\"{}\" fill-opacity=\"0.5\"/>",
        b.blush.str()));
    d.Add(fmt::format(
        "<ellipse cx=\"46\" cy=\"76\" rx=\"8\" ry=\"5\" fill=\"{}\" fill-opacity=\"0.4\"/>",
        b.blush.str()));
    d.Add(fmt::format("<path d=\"M99 62 Q104 66 99 69\" fill=\"none\" stroke=\"{}\" {}/>",
                      Darken(b.skinShade, 10).str(), kThin));
    // Head bone at the chin's middle: the box centre sits 0.22 above and 0.01 in front of it.
    return Make(d, 112, 100, 54, 94);
}

// Draws both eyes and their brows as one picture, so an expression changes by swapping the whole
// piece. The back eye is centred near x 15 and the front one near x 43; the front eye is larger
// because the face is turned. Apart from the skin-coloured lids of the angry look the background
// stays clear, so the head shows through.
Art EyesArt(Character c, Eyes e) {
    const BodyPalette& b = Body(c);
    const bool girl = c == Character::Girl;
    const Rgb dark = girl ? Rgb::Hex("#0e1a3a") : Rgb::Hex("#2a1208");
    SvgDoc d(60, 36);
    // The dark colour holds for the upper 45 percent and then fades to the iris colour at the
    // bottom. The gradient is relative to each ellipse's box, so one definition fits eyes of
    // different sizes.
    d.Def(fmt::format(
        "<linearGradient id=\"iris\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
        "stop-color=\"{0}\"/><stop offset=\"0.45\" stop-color=\"{0}\"/><stop offset=\"1\" "
        "stop-color=\"{1}\"/></linearGradient>",
        dark.str(), b.iris.str()));
    const std::string line = b.line.str();
    // Both values are in drawing units. A positive lift raises the whole brow because it is
    // subtracted from y. The tilt is added to the inner ends only, those at x 22 and about 34. For
    // the angry boy, lift -2 and tilt 5 put the inner ends at 3 + 2 + 5 = 10 and the outer ends at
    // 8 and 7, so the brows slope down to the middle.
    auto brows = [&](int lift, int tilt) {
        // tilt > 0: inner ends down (cross), < 0: inner ends up (worried).
        if (girl) {
            d.Add(fmt::format("<path d=\"M7 {} Q14 {} 22 {}\" fill=\"none\" stroke=\"{}\" {}/>",
                              7 - lift, 3 - lift, 6 - lift + tilt, line, kThin));
            d.Add(fmt::format("<path d=\"M35 {} Q43 {} 52 {}\" fill=\"none\" stroke=\"{}\" {}/>",
                              5 - lift + tilt, 1 - lift, 5 - lift, line, kThin));
        } else {
            d.Add(fmt::format(
                "<path d=\"M6 {} L22 {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"4.5\" "
                "stroke-linecap=\"round\"/>",
                6 - lift, 3 - lift + tilt, line));
            d.Add(fmt::format(
                "<path d=\"M34 {} L52 {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"4.5\" "
                "stroke-linecap=\"round\"/>",
                3 - lift + tilt, 5 - lift, line));
        }
    };
    // Draws an iris, a main highlight of radius hl up and to the left, and a second one of 0.45
    // times that radius down and to the right. The offsets are fractions of rx and ry, so the
    // glints stay inside when an expression narrows the eye. The girl also gets a lash at the
    // right-hand side of each eye.
    auto openEye = [&](double cx, double cy, double rx, double ry, double hl) {
        d.Add(fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"url(#iris)\"/>",
                          Num(cx), Num(cy), Num(rx), Num(ry)));
        d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffffff\"/>",
                          Num(cx - rx * 0.35), Num(cy - ry * 0.42), Num(hl)));
        d.Add(fmt::format(
            "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#ffffff\" fill-opacity=\"0.9\"/>",
            Num(cx + rx * 0.35), Num(cy + ry * 0.5), Num(hl * 0.45)));
        if (girl)
            d.Add(fmt::format("<path d=\"M{} {} L{} {}\" stroke=\"{}\" {}/>", Num(cx + rx * 0.9),
                              Num(cy - ry * 0.6), Num(cx + rx * 1.5), Num(cy - ry * 1.0),
                              dark.str(), kThin));
    };
    // One curved stroke through a control point. A control point below the ends makes it sag, one
    // above makes it arch, and one exactly midway makes a straight line.
    auto arc = [&](double x0, double y0, double cx, double cy, double x1, double y1) {
        d.Add(fmt::format(
            "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"3.5\" "
            "stroke-linecap=\"round\"/>",
            Num(x0), Num(y0), Num(cx), Num(cy), Num(x1), Num(y1), dark.str()));
    };
    switch (e) {
        case Eyes::Open:
            brows(0, 0);
            openEye(15, 20, 7, 10, 3);
            openEye(43, 19, 8.5, 11.5, 3.6);
            break;
        case Eyes::Blink:
            brows(0, 0);
            // A closed lid: the control points lie 4 to 5 units below the ends, so the strokes
            // sag.
            arc(8, 21, 15, 25, 22, 21);
            arc(35, 20, 43, 25, 51, 20);
            break;
        case Eyes::Happy:
            brows(2, 0);
            // The opposite of the blink. With ends at y 24 and the control at 12, the back eye's
            // arch peaks at 18, halfway between.
            arc(8, 24, 15, 12, 22, 24);
            arc(35, 23, 43, 10, 51, 23);
            break;
        case Eyes::Cross:
            brows(0, -2);
            // The control points here are the exact midpoints, as (15, 20) is between (10, 15) and
            // (20, 25), so the four arcs come out straight and pair up into two X shapes.
            arc(10, 15, 15, 20, 20, 25);
            arc(20, 15, 15, 20, 10, 25);
            arc(38, 13, 43, 19, 48, 25);
            arc(48, 13, 43, 19, 38, 25);
            break;
        case Eyes::Sad:
            brows(-1, -4);
            openEye(15, 21, 6.5, 9, 2.6);
            openEye(43, 20, 8, 10.5, 3.2);
            break;
        case Eyes::Angry: {
            brows(-2, 5);
            openEye(15, 21, 7, 9, 2.6);
            openEye(43, 20, 8.5, 10.5, 3.2);
            // Lids of skin colour cut the tops flat: a determined look.
            d.Add(fmt::format("<path d=\"M6 10 L24 15 L24 8 L6 8 Z\" fill=\"{}\"/>", b.skin.str()));
            d.Add(
                fmt::format("<path d=\"M33 15 L53 10 L53 6 L33 6 Z\" fill=\"{}\"/>", b.skin.str()));
            break;
        }
    }
    return Make(d, 60, 36, 18, 51);
}

// The mouth shapes are laid out in the same 24 by 16 box and share one anchor, so swapping one for
// another does not move the mouth on the face.
Art MouthArt(Character c, Mouth m) {
    const BodyPalette& b = Body(c);
    const std::string line = b.line.str();
    SvgDoc d(24, 16);
    const char* inside = "#7a1c14";
    switch (m) {
        case Mouth::Smile:
            // The smile and the sad mouth are the same kind of stroke bent opposite ways. Here the
            // control point is 6 below the ends, so the middle sinks from y 5 to 8; the sad one
            // rises from 12 to 9.
            d.Add(fmt::format(
                "<path d=\"M6 5 Q12 11 18 5\" fill=\"none\" stroke=\"{}\" stroke-width=\"3\" "
                "stroke-linecap=\"round\"/>",
                line));
            break;
        case Mouth::Open:
            d.Add(fmt::format(
                "<path d=\"M4 4 L20 4 Q19 15 12 15 Q5 15 4 4 Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                inside, line, kThin));
            // The tongue lies within the lower part of the cavity just drawn, so it has to come
            // after it. The grin's teeth follow the same rule.
            d.Add(
                "<path d=\"M8 12.5 Q12 9 16 12.5 Q14 14.5 12 14.5 Q10 14.5 8 12.5 Z\" "
                "fill=\"#ff7a7a\"/>");
            break;
        case Mouth::Round:
            d.Add(fmt::format(
                "<ellipse cx=\"12\" cy=\"9\" rx=\"4\" ry=\"5\" fill=\"{}\" stroke=\"{}\" {}/>",
                inside, line, kThin));
            break;
        case Mouth::Sad:
            d.Add(fmt::format(
                "<path d=\"M6 12 Q12 6 18 12\" fill=\"none\" stroke=\"{}\" stroke-width=\"3\" "
                "stroke-linecap=\"round\"/>",
                line));
            break;
        case Mouth::Grin:
            d.Add(fmt::format(
                "<path d=\"M3 4 L21 4 Q20 14 12 14 Q4 14 3 4 Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                inside, line, kThin));
            d.Add("<path d=\"M5 5.5 L19 5.5 L18 8.5 L6 8.5 Z\" fill=\"#ffffff\"/>");
            break;
    }
    // Mouth centre 0.085 in front of and 0.075 above the head bone.
    return Make(d, 24, 16, 12 - 17, 8 + 15);
}

Art MagnetArt() {
    // Drawn on a 30-unit grid and shown half as big again, so it reads at phone size.
    SvgDoc d(45, 45);
    d.Def(VGradient("body", Rgb::Hex("#ff5a4a"), Rgb::Hex("#c0141a")));
    // Everything up to the closing tag of this group is in 30-unit grid coordinates, stroke widths
    // included: a 2.5 stroke comes out 3.75 wide. The document size and the anchor are outside the
    // group and use the enlarged units, so the anchor (22.5, 6) is grid point (15, 4).
    d.Add("<g transform=\"scale(1.5)\">");
    d.Add(
        "<path d=\"M3 28 L3 15 A12 12 0 0 1 27 15 L27 28 L19 28 L19 15 A4 4 0 0 0 11 15 L11 28 Z\" "
        "fill=\"url(#body)\" stroke=\"#3a0a0a\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>");
    // The two pole caps cover the ends of the horseshoe's arms, which stop at y 28, and so must be
    // added after the body.
    d.Add(
        "<rect x=\"3\" y=\"22\" width=\"8\" height=\"6\" fill=\"#e8eef6\" stroke=\"#3a3a46\" "
        "stroke-width=\"2\"/>");
    d.Add(
        "<rect x=\"19\" y=\"22\" width=\"8\" height=\"6\" fill=\"#e8eef6\" stroke=\"#3a3a46\" "
        "stroke-width=\"2\"/>");
    d.Add(
        "<path d=\"M7 13 A8 8 0 0 1 15 6\" fill=\"none\" stroke=\"#ffb0a8\" stroke-width=\"2\" "
        "stroke-linecap=\"round\"/>");
    d.Add("</g>");
    // Held by the bend: the hand's centre is at the top middle, the poles point away from it.
    return Make(d, 45, 45, 22.5, 6);
}

// ---------------------------------------------------------------------------------------------
// Hair

namespace {

// The boy's flame crown, clockwise from the sideburn behind the ear.
std::vector<Pt> FlameOutline(bool capped) {
    std::vector<Pt> tips = {
        {14, 86},        {6, 62},        {2, 40, true},   {16, 46},       {16, 14, true},
        {34, 32},        {46, 2, true},  {62, 28},        {82, 6, true},  {92, 30},
        {112, 16, true}, {114, 38},      {126, 34, true}, {120, 58},      {114, 74, true},
        {104, 60},       {94, 78, true}, {82, 62},        {70, 78, true}, {58, 62},
        {46, 76, true},  {36, 62},       {28, 78, true},  {22, 70},       {22, 86},
    };
    // Flattens the crown to fit under a hat and leaves the fringe, at y 58 and lower, as it was.
    // Heights are squeezed towards y 40, hardest above it: a tip at y 2 comes down to 40 - 38 *
    // 0.3 = 28.6, while a notch at y 46 only moves to 44.2. The points keep their x and their
    // order, so the indices used later still hold.
    if (capped)
        for (Pt& p : tips)
            if (p.y < 58) p.y = 40 + (p.y - 40) * (p.y < 40 ? 0.3 : 0.7);
    return tips;
}

Art BoyHairFront(const HairPalette& p, bool capped) {
    SvgDoc d(128, 88);
    d.Def(VGradient3("outer", p.body, p.base, Darken(p.base, 12), 0.55));
    d.Def(VGradient("inner", p.tip, p.body));
    const std::vector<Pt> outer = FlameOutline(capped);
    d.Add(fmt::format("<path d=\"{}\" fill=\"url(#outer)\" stroke=\"{}\" {}/>", CurlPath(outer),
                      p.line.str(), kLine));
    // Lighter tongues inside the crown, then a bright core: three layers of heat.
    std::vector<Pt> upper(outer.begin() + 1, outer.begin() + 14);
    upper.push_back({110, 64});
    upper.push_back({24, 64});
    // The pivots lie low in the hair, so the smaller copies sink towards the base and leave the
    // outer flame showing widest at the top. The tip at (46, 2) lands at about (51, 20) in the
    // middle layer and (57.6, 38.3) in the core. Both copies start from the outline already
    // capped, so they flatten with it.
    d.Add(fmt::format("<path d=\"{}\" fill=\"url(#inner)\"/>",
                      CurlPath(Scaled(upper, 64, 66, 0.72, 0.72))));
    d.Add(fmt::format("<path d=\"{}\" fill=\"{}\" fill-opacity=\"0.85\"/>",
                      CurlPath(Scaled(upper, 66, 68, 0.42, 0.45)), Lighten(p.tip, 40).str()));
    return Make(d, 128, 88, 62, 60);
}

Art BoyHairBack(const HairPalette& p, bool capped) {
    SvgDoc d(144, 100);
    d.Def(VGradient("back", Darken(p.body, 10), Darken(p.base, 30)));
    // Clockwise like the front outline. The upper tips carry the curl flag; the run along the
    // bottom has none, so it stays straight.
    std::vector<Pt> pts = {
        {44, 98},        {12, 88},      {2, 60, true},   {18, 54},      {10, 28, true},
        {30, 40},        {44, 8, true}, {58, 30},        {80, 4, true}, {92, 28},
        {114, 10, true}, {122, 34},     {140, 30, true}, {134, 56},     {120, 80},
    };
    // The same idea as the front's cut, with one factor: points above y 50 are pulled towards y
    // 46, so the highest tip moves from y 4 to 46 - 42 * 0.35 = 31.3. The lower part keeps its
    // place.
    if (capped)
        for (Pt& p2 : pts)
            if (p2.y < 50) p2.y = 46 + (p2.y - 46) * 0.35;
    d.Add(fmt::format("<path d=\"{}\" fill=\"url(#back)\" stroke=\"{}\" {}/>", CurlPath(pts),
                      p.line.str(), kLine));
    return Make(d, 144, 100, 78, 70);
}

Art GirlHairBack(const HairPalette& p, bool capped) {
    SvgDoc d(132, 148);
    d.Def(VGradient3("hair", p.body, Mix(p.body, p.base, 40), p.base, 0.45));
    // The outline is put together from three runs: over the crown to the front edge, the fixed
    // jagged ends, and back up to the start. Capping swaps only the first and last, lowering the
    // crown from y 14 to 26. Both must be changed together, because the last run has to end at the
    // point where the first began.
    const std::string top =
        capped ? "M70 26 C108 24 132 44 130 78" : "M70 14 C108 12 132 38 130 76";
    const std::string back = capped ? " L2 92 C2 46 32 26 70 26 Z" : " L2 90 C2 40 32 14 70 14 Z";
    d.Add(fmt::format(
        "<path d=\"{} L128 104 L122 96 L116 118 L108 100 L100 112 L56 116 L46 118 L38 140 L30 120 "
        "L20 146 L14 124 L4 134{}\" fill=\"url(#hair)\" stroke=\"{}\" {}/>",
        top, back, p.line.str(), kLine));
    // Facets: the hair reads as cut crystal.
    d.Add(fmt::format(
        "<path d=\"M14 70 L26 58 L30 118 L20 132 Z\" fill=\"{}\" fill-opacity=\"0.35\"/>",
        p.tip.str()));
    d.Add(fmt::format(
        "<path d=\"M40 96 L48 90 L44 132 L38 138 Z\" fill=\"{}\" fill-opacity=\"0.3\"/>",
        p.tip.str()));
    d.Add(fmt::format("<path d=\"M6 96 L12 88 L14 124 Z\" fill=\"{}\" fill-opacity=\"0.25\"/>",
                      Darken(p.base, 20).str()));
    return Make(d, 132, 148, 68, 48);
}

Art GirlHairFront(const HairPalette& p, bool capped) {
    SvgDoc d(124, 96);
    d.Def(VGradient3("hair", p.tip, p.body, Mix(p.body, p.base, 50), 0.5));
    d.Def(VGradient("shard", Lighten(p.tip, 30), p.body));
    const std::string line = p.line.str();
    // A capped head gets no spikes, since they rise as high as y 2 and would stick out through a
    // hat.
    if (!capped) {
        // Crystal spikes rising from the crown, lit on the left facet.
        const std::vector<std::vector<std::pair<double, double>>> spikes = {
            {{4, 66}, {0, 36}, {20, 52}},
            {{20, 50}, {12, 8}, {44, 42}},
            {{42, 42}, {52, 2}, {70, 40}},
            {{68, 40}, {88, 12}, {94, 46}},
        };
        for (const auto& s : spikes) {
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"url(#shard)\" stroke=\"{}\" {}/>",
                              Poly(s), line, kLine));
            // The middle of the base splits the spike in two. For the second spike, (20, 50) and
            // (44, 42) give (32, 46). The half from there to the right base is tinted with the
            // body colour, which leaves the left half lighter.
            const double mx = (s[0].first + s[2].first) / 2, my = (s[0].second + s[2].second) / 2;
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\" fill-opacity=\"0.55\"/>",
                              Poly({s[1], {mx, my}, s[2]}), p.body.str()));
        }
    }
    // The height of the fringe's upper edge; a hat lowers it by 8. The curve's control heights and
    // the white sheen are offsets from it, so they move together, while the zigzag over the
    // forehead is fixed. The fringe is added after the spikes so that it overlaps their bases.
    const int capTop = capped ? 46 : 38;
    d.Add(fmt::format(
        "<path d=\"M8 80 C4 {0} 28 {1} 62 {1} C98 {1} 120 {2} 118 76 L122 96 L112 92 L108 74 L100 "
        "86 "
        "L92 72 L82 88 L72 72 L62 84 L54 70 L44 82 L38 68 L30 76 L24 88 L16 96 L10 90 Z\" "
        "fill=\"url(#hair)\" stroke=\"{3}\" {4}/>",
        capTop + 6, capTop, capTop + 10, line, kLine));
    d.Add(fmt::format(
        "<path d=\"M26 {} Q44 {} 60 {}\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.6\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>",
        capTop + 12, capTop + 4, capTop + 5));
    if (!capped) {
        // The crystal clip over the front temple.
        d.Add(
            fmt::format("<polygon points=\"100,44 108,49 108,59 100,64 92,59 92,49\" fill=\"{}\" "
                        "stroke=\"{}\" {}/>",
                        Lighten(p.tip, 50).str(), line, kThin));
        d.Add(fmt::format("<polygon points=\"100,44 108,49 100,54 92,49\" fill=\"#ffffff\"/>"));
    }
    return Make(d, 124, 96, 60, 68);
}

}  // namespace

// Front and back hair are separate pieces so that other parts can be layered between them. Give
// both the same capped value, or full-height back tips will show behind a flattened front.
Art HairFrontArt(Character c, const HairPalette& p, bool capped) {
    return c == Character::Boy ? BoyHairFront(p, capped) : GirlHairFront(p, capped);
}

Art HairBackArt(Character c, const HairPalette& p, bool capped) {
    return c == Character::Boy ? BoyHairBack(p, capped) : GirlHairBack(p, capped);
}

// ---------------------------------------------------------------------------------------------
// Torso

namespace {

// The measurements that let TorsoArt draw one design on a straight shirt and on a flared dress.
// Details are placed relative to the chest, waist and hem instead of at fixed points. ShapeOf
// fills the fields by position, so their order here must match its lists.
struct TorsoShape {
    double w, h, ax, ay;
    std::function<std::pair<double, double>(double)> span;  // x range of the cloth at height y
    double chestX, chestY, emblemSize;
    double top, waist, bottom;  // y of the neckline, waist and hem
};

TorsoShape ShapeOf(Character c) {
    if (c == Character::Boy)
        return {72,
                64,
                36,
                60,
                [](double y) {
                    // The sides run straight from 8 and 64 at y 16 to 6 and 66 at y 50, as in the
                    // shirt's outline. Outside that range the line is simply extended, so the
                    // rounded shoulders above y 16 are not followed.
                    const double t = (y - 16) / 34;
                    return std::pair{8 - 2 * t, 64 + 2 * t};
                },
                38,
                30,
                22,
                6,
                40,
                56};
    return {76,
            72,
            38,
            60,
            [](double y) {
                // The dress has a bend: it narrows from 13..63 at y 16 to 18..58 at y 36, then
                // flares to 4..72 at y 64. Both formulas give 18..58 at y 36, so there is no jump
                // between them.
                if (y <= 36) {
                    const double t = (y - 16) / 20;
                    return std::pair{13 + 5 * t, 63 - 5 * t};
                }
                const double t = (y - 36) / 28;
                return std::pair{18 - 14 * t, 58 + 14 * t};
            },
            38,
            22,
            16,
            6,
            34,
            70};
}

// A band of cloth between two heights, inset from the edges.
std::string Band(const TorsoShape& s, double y0, double y1, double inset = 1.5) {
    const auto [l0, r0] = s.span(y0);
    const auto [l1, r1] = s.span(y1);
    return Poly({{l0 + inset, y0}, {r0 - inset, y0}, {r1 - inset, y1}, {l1 + inset, y1}});
}

// Returns markup centred on (cx, cy), or an empty string for no emblem. Most shapes are stored as
// an unfinished tag, without its closing slash and bracket, because the common ending adds fill
// and stroke and then closes it. Shapes that need another style return early with complete markup.
// A new shape must follow one way or the other, or the SVG will not parse.
std::string EmblemSvg(Emblem e, double cx, double cy, double size, Rgb fill, Rgb line) {
    // Size 22 gives a factor of 1.1 for the boy and 16 gives 0.8 for the girl. The scale also
    // applies to strokes, so a 1.6 line becomes 1.76 or 1.28.
    const double k = size / 20;  // designed on a 20-unit grid around (0, 0)
    std::string shape;
    switch (e) {
        case Emblem::None:
            return "";
        case Emblem::Flame:
            shape =
                "<path d=\"M0 -10 C5 -4 9 0 7 5 C6 9 3 10 0 10 C-3 10 -7 8 -7 3 C-7 -1 -3 -2 -2 -6 "
                "C0 -3 1 -1 "
                "1 1 C3 -2 2 -6 0 -10 Z\"";
            break;
        case Emblem::Snowflake:
            return fmt::format(
                "<g transform=\"translate({} {}) scale({})\" stroke=\"{}\" stroke-width=\"2.6\" "
                "stroke-linecap=\"round\" fill=\"none\"><path d=\"M0 -9 L0 9 M-7.8 -4.5 L7.8 4.5 "
                "M-7.8 4.5 L7.8 "
                "-4.5 M-3 -7 L0 -4.5 L3 -7 M-3 7 L0 4.5 L3 7\"/></g>",
                Num(cx), Num(cy), Num(k), fill.str());
        case Emblem::Star:
            shape =
                "<polygon points=\"0,-10 2.9,-3.5 9.5,-3.1 4.4,1.3 5.9,8.1 0,4.5 -5.9,8.1 -4.4,1.3 "
                "-9.5,-3.1 "
                "-2.9,-3.5\"";
            break;
        case Emblem::Heart:
            shape =
                "<path d=\"M0 9 C-4 5 -9 2 -9 -3 C-9 -7 -5 -9 -2.5 -7.5 C-1 -6.5 0 -5 0 -5 C0 -5 1 "
                "-6.5 2.5 "
                "-7.5 C5 -9 9 -7 9 -3 C9 2 4 5 0 9 Z\"";
            break;
        case Emblem::Bolt:
            shape = "<polygon points=\"2,-10 -6,1 -1,1 -3,10 6,-2 1,-2\"";
            break;
        case Emblem::Cross:
            shape =
                "<polygon points=\"-2.5,-8 2.5,-8 2.5,-2.5 8,-2.5 8,2.5 2.5,2.5 2.5,8 -2.5,8 "
                "-2.5,2.5 -8,2.5 "
                "-8,-2.5 -2.5,-2.5\"";
            break;
        case Emblem::Anchor:
            return fmt::format(
                "<g transform=\"translate({} {}) scale({})\" stroke=\"{}\" stroke-width=\"2.6\" "
                "stroke-linecap=\"round\" fill=\"none\"><circle cx=\"0\" cy=\"-7\" "
                "r=\"2.2\"/><path d=\"M0 -4.8 "
                "L0 8 M-4 -2 L4 -2 M-7 3 Q-6 8 0 8 Q6 8 7 3\"/></g>",
                Num(cx), Num(cy), Num(k), fill.str());
        case Emblem::Leaf:
            shape = "<path d=\"M-7 7 C-8 -3 -2 -8 8 -9 C7 1 2 7 -7 7 Z\"";
            break;
        case Emblem::Note:
            // The stem and the first ellipse are closed here, but the last ellipse is left open
            // for the format string below to finish. The colours sit on the group, so all three
            // shapes inherit them.
            shape =
                "<path d=\"M-2 5 L-2 -8 L7 -10 L7 3 M-2 5\"/><ellipse cx=\"-5\" cy=\"6\" "
                "rx=\"3.5\" ry=\"2.6\"/"
                "><ellipse cx=\"4\" cy=\"4\" rx=\"3.5\" ry=\"2.6\"";
            return fmt::format(
                "<g transform=\"translate({} {}) scale({})\" fill=\"{}\" stroke=\"{}\" "
                "stroke-width=\"1.6\">{} "
                "/></g>",
                Num(cx), Num(cy), Num(k), fill.str(), fill.str(), shape);
        case Emblem::Diamond:
            shape = "<polygon points=\"-8,-3 -4,-8 4,-8 8,-3 0,9\"";
            break;
        case Emblem::Sun:
            return fmt::format(
                "<g transform=\"translate({} {}) scale({})\"><path d=\"M0 -10 L0 10 M-10 0 L10 0 "
                "M-7 -7 L7 7 M-7 7 "
                "L7 -7\" stroke=\"{}\" stroke-width=\"2.4\" stroke-linecap=\"round\"/><circle "
                "cx=\"0\" cy=\"0\" "
                "r=\"5.5\" fill=\"{}\" stroke=\"{}\" stroke-width=\"1.6\"/></g>",
                Num(cx), Num(cy), Num(k), fill.str(), fill.str(), line.str());
        case Emblem::Moon:
            shape =
                "<path d=\"M3 -9 C-4 -9 -9 -4 -9 1 C-9 7 -4 10 2 10 C6 10 8 8 9 6 C3 7 -3 4 -3 -1 "
                "C-3 -5 0 -8 3 "
                "-9 Z\"";
            break;
    }
    return fmt::format(
        "<g transform=\"translate({} {}) scale({})\">{} fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"1.6\" "
        "stroke-linejoin=\"round\"/></g>",
        Num(cx), Num(cy), Num(k), shape, fill.str(), line.str());
}

}  // namespace

// Paints from the inside out: the boy's waistband, the cloth, the pattern of the chosen top,
// neckline and belt, emblem, and finally the outline. The outline path is used twice, first as a
// fill without stroke and last as a stroke without fill, so the line runs over the ragged ends of
// the patterns.
Art TorsoArt(Character c, const Outfit& o) {
    const BodyPalette& b = Body(c);
    const TorsoShape s = ShapeOf(c);
    const std::string line = b.line.str();
    SvgDoc d(s.w, s.h);
    // Runs from back to front, darker behind and lighter ahead. Only colours derived from the
    // shirt are used, so a new outfit row needs no shading colours of its own.
    d.Def(
        fmt::format("<linearGradient id=\"cloth\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop "
                    "offset=\"0\" stop-color=\"{}\"/>"
                    "<stop offset=\"0.4\" stop-color=\"{}\"/><stop offset=\"1\" "
                    "stop-color=\"{}\"/></linearGradient>",
                    Darken(o.shirt, 22).str(), o.shirt.str(), Lighten(o.shirt, 12).str()));
    const bool metal = o.top == Top::Armor;
    if (metal)
        d.Def(fmt::format(
            "<linearGradient id=\"metal\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
            "stop-color=\"{}\"/><stop offset=\"0.45\" stop-color=\"{}\"/><stop offset=\"1\" "
            "stop-color=\"{}\"/></linearGradient>",
            Lighten(o.shirt, 45).str(), o.shirt.str(), Darken(o.shirt, 35).str()));
    const std::string fill = metal ? "url(#metal)" : "url(#cloth)";
    const bool boy = c == Character::Boy;
    std::string outline;
    if (boy) {
        // The waistband shows under the shirt's hem, in the trousers' colour.
        d.Add(fmt::format(
            "<path d=\"M9 48 L63 48 L64 60 Q64 63 60 63 L12 63 Q8 63 8 60 Z\" fill=\"{}\" "
            "stroke=\"{}\" {}/>",
            o.pants.str(), line, kLine));
        outline =
            "M14 6 Q36 0 58 6 Q64 9 64 16 L66 50 Q66 56 60 56 L12 56 Q6 56 6 50 L8 16 Q8 9 14 6 Z";
    } else {
        outline =
            "M18 6 Q38 0 58 6 Q64 9 63 16 L58 34 Q66 50 72 64 Q74 70 66 70 L10 70 Q2 70 4 64 Q10 "
            "50 18 34 "
            "L13 16 Q12 9 18 6 Z";
    }
    d.Add(fmt::format("<path d=\"{}\" fill=\"{}\"/>", outline, fill));

    const Rgb trim = o.trim;
    const Rgb shade = Darken(o.shirt, 25);
    auto band = [&](double y0, double y1, Rgb col, double inset = 1.5, const char* extra = "") {
        d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"{}/>", Band(s, y0, y1, inset),
                          col.str(), extra));
    };
    // The cases below may move the emblem down or up to clear their collars, or turn it off where
    // the pattern fills the chest. When it is turned off, the outfit's emblem is silently ignored.
    double emblemY = s.chestY;
    bool emblemShown = true;
    switch (o.top) {
        case Top::Tee:
            break;
        case Top::Stripes:
            // The last stripe has to start more than 4 above the hem. The boy gets stripes at 14,
            // 28 and 42; the girl's step of 12 gives five, from 12 to 60.
            for (double y = boy ? 14 : 12; y < s.bottom - 4; y += boy ? 14 : 12)
                band(y, y + 6, trim);
            emblemShown = false;
            break;
        case Top::Hoodie:
            d.Add(fmt::format(
                "<path d=\"M{0} 6 Q{1} 18 {2} 6 Q{1} 0 {0} 6 Z\" fill=\"{3}\" stroke=\"{4}\" {5}/>",
                s.chestX - 18, s.chestX, s.chestX + 18, shade.str(), line, kThin));
            d.Add(fmt::format(
                "<path d=\"M{0} 10 L{0} 24 M{1} 10 L{1} 22\" stroke=\"{2}\" stroke-width=\"2.5\" "
                "stroke-linecap=\"round\"/>",
                s.chestX - 5, s.chestX + 5, trim.str()));
            // The pouch widens downwards from 16 to 20 on each side of the chest line. It ends 6
            // above the boy's hem but 16 above the girl's, since her skirt continues far below the
            // waist: y 42 to 50 for him and 36 to 54 for her.
            d.Add(fmt::format(
                "<path d=\"M{} {} L{} {} L{} {} L{} {} Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                s.chestX - 16, s.waist + 2, s.chestX + 16, s.waist + 2, s.chestX + 20,
                s.bottom - (boy ? 6 : 16), s.chestX - 20, s.bottom - (boy ? 6 : 16),
                Darken(o.shirt, 10).str(), Darken(o.shirt, 40).str(), kThin));
            emblemShown = false;
            break;
        case Top::Jacket: {
            // Open jacket (trim colour) over the shirt, which shows down the middle.
            const auto [l, r] = s.span(s.bottom - 2);
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"/>",
                              Poly({{s.span(8).first + 1, 8},
                                    {s.chestX - 9, 4},
                                    {s.chestX - 4, s.waist},
                                    {s.chestX - 4, s.bottom - 1},
                                    {l + 1, s.bottom - 1}}),
                              trim.str()));
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"/>",
                              Poly({{s.span(8).second - 1, 8},
                                    {s.chestX + 9, 4},
                                    {s.chestX + 5, s.waist},
                                    {s.chestX + 5, s.bottom - 1},
                                    {r - 1, s.bottom - 1}}),
                              Lighten(trim, 8).str()));
            d.Add(fmt::format(
                "<path d=\"M{0} 4 L{1} 20 L{2} 14 M{3} 4 L{4} 20 L{5} 14\" fill=\"none\" "
                "stroke=\"{6}\" {7}/>",
                s.chestX - 9, s.chestX - 4, s.chestX - 14, s.chestX + 9, s.chestX + 5,
                s.chestX + 13, Darken(trim, 35).str(), kThin));
            for (int i = 0; i < 2; ++i)
                d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.8\" fill=\"{}\"/>",
                                  s.chestX - 8, s.waist - 12 + i * 10, Darken(trim, 45).str()));
            // The lapels come down to y 20. The boy's 22-unit emblem would span 19 to 41; moved
            // down by 4 it starts at 23 and clears them.
            emblemY = s.chestY + 4;
            break;
        }
        case Top::Armor:
            d.Add(fmt::format("<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"{}\" {}/>",
                              s.span(20).first + 3, 20, s.chestX, 34, s.span(20).second - 3, 20,
                              Darken(o.shirt, 40).str(), kThin));
            // The belt is 8 high, and the rivets below sit at waist + 8, its middle line.
            band(s.waist + 4, s.waist + 12, trim, 0.5);
            for (double x : {s.chestX - 14, s.chestX, s.chestX + 14})
                d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.8\" fill=\"{}\"/>", Num(x),
                                  s.waist + 8, Darken(trim, 40).str()));
            // The dress version adds four slanted creases, at x 10, 24, 38 and 52, to break up the
            // skirt. The boy's armour has no room for them under the belt.
            if (!boy)
                for (double x = 10; x < 66; x += 14)
                    d.Add(fmt::format("<path d=\"M{} 52 L{} 68\" stroke=\"{}\" {}/>", Num(x + 4),
                                      Num(x), Darken(o.shirt, 40).str(), kThin));
            break;
        case Top::Tuxedo:
            d.Add(
                fmt::format("<polygon points=\"{}\" fill=\"{}\"/>",
                            Poly({{s.chestX - 11, 4}, {s.chestX + 11, 4}, {s.chestX, s.waist + 8}}),
                            trim.str()));
            d.Add(fmt::format("<path d=\"M{0} 4 L{1} {2} M{3} 4 L{1} {2}\" stroke=\"{4}\" {5}/>",
                              s.chestX - 11, s.chestX, s.waist + 8, s.chestX + 11,
                              Lighten(o.shirt, 30).str(), kThin));
            // The studs come after the shirt front so they lie on it, 4 above and 4 below the
            // chest height.
            for (int i = 0; i < 2; ++i)
                d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.5\" fill=\"#2a2a2a\"/>",
                                  s.chestX, s.chestY + i * 8 - 4));
            emblemShown = false;
            break;
        case Top::Sailor:
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\" stroke=\"{}\" {}/>",
                              Poly({{s.span(8).first + 2, 7},
                                    {s.chestX - 8, 3},
                                    {s.chestX, 20},
                                    {s.chestX + 8, 3},
                                    {s.span(8).second - 2, 7},
                                    {s.span(22).second - 2, 22},
                                    {s.span(22).first + 2, 22}}),
                              trim.str(), line, kThin));
            d.Add(fmt::format(
                "<path d=\"M{} 19 L{} 19 M{} 19 L{} 19\" stroke=\"#ffffff\" stroke-width=\"1.6\"/>",
                s.span(20).first + 4, s.chestX - 6, s.chestX + 6, s.span(20).second - 4));
            // Moves the emblem below the collar, whose lower edge is at y 22. The boy's then spans
            // 29 to 51 and the girl's 30 to 46.
            emblemY = s.chestY + (boy ? 10 : 16);
            break;
        case Top::Robe:
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"/>",
                              Poly({{s.chestX - 4, 4},
                                    {s.chestX + 4, 4},
                                    {s.chestX + 5, s.bottom - 1},
                                    {s.chestX - 5, s.bottom - 1}}),
                              trim.str()));
            band(s.bottom - 6, s.bottom - 1, trim, 1);
            // A fixed scatter of dots. Two of them sit lower on the girl, spreading the pattern
            // into her longer skirt.
            for (const auto& [x, y] :
                 std::vector<std::pair<double, double>>{{16, 18},
                                                        {56, 22},
                                                        {20, boy ? 42.0 : 50.0},
                                                        {58, boy ? 44.0 : 56.0},
                                                        {26, 30},
                                                        {52, 36}})
                d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.6\" fill=\"{}\"/>", Num(x),
                                  Num(y), trim.str()));
            emblemY = s.chestY - 2;
            break;
        case Top::LabCoat:
            d.Add(fmt::format("<polygon points=\"{}\" fill=\"{}\"/>",
                              Poly({{s.chestX - 8, 4},
                                    {s.chestX + 8, 4},
                                    {s.chestX + 3, s.waist},
                                    {s.chestX - 3, s.waist}}),
                              trim.str()));
            // The first stroke goes down the left lapel and on to the hem as the coat's opening
            // edge; the second stops at the waist.
            d.Add(
                fmt::format("<path d=\"M{0} 4 L{1} {2} L{1} {3} M{4} 4 L{5} {2}\" fill=\"none\" "
                            "stroke=\"{6}\" {7}/>",
                            s.chestX - 8, s.chestX - 3, s.waist, s.bottom - 1, s.chestX + 8,
                            s.chestX + 3, Darken(o.shirt, 30).str(), kThin));
            d.Add(
                fmt::format("<rect x=\"{}\" y=\"{}\" width=\"11\" height=\"9\" fill=\"none\" "
                            "stroke=\"{}\" {}/>",
                            s.chestX + 8, s.chestY - 6, Darken(o.shirt, 30).str(), kThin));
            // The stroke starts 4 above the pocket's upper edge and ends 2 below it, so it looks
            // tucked in.
            d.Add(
                fmt::format("<path d=\"M{0} {1} L{0} {2}\" stroke=\"{3}\" stroke-width=\"2.4\" "
                            "stroke-linecap=\"round\"/>",
                            s.chestX + 11, s.chestY - 10, s.chestY - 4, trim.str()));
            emblemShown = false;
            break;
        case Top::Hawaiian:
            // Flower centres. The last three have a height per character; for the girl they move
            // down to 52 and 62 to fill the skirt.
            for (const auto& [x, y] :
                 std::vector<std::pair<double, double>>{{18, 16},
                                                        {48, 12},
                                                        {32, 30},
                                                        {58, 34},
                                                        {20, 44},
                                                        {44, boy ? 48.0 : 52.0},
                                                        {28, boy ? 20.0 : 62.0},
                                                        {60, boy ? 20.0 : 62.0}}) {
                for (int i = 0; i < 5; ++i) {
                    // Five petal offsets, each about 3.4 from the centre, in a regular ring. The
                    // yellow middle is added after them and covers the point where they meet.
                    static const double ox[5] = {0, 3.3, 2, -2, -3.3},
                                        oy[5] = {-3.4, -1, 2.8, 2.8, -1};
                    d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"2.1\" fill=\"{}\"/>",
                                      Num(x + ox[i]), Num(y + oy[i]), trim.str()));
                }
                d.Add(fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.4\" fill=\"#ffe14d\"/>",
                                  Num(x), Num(y)));
            }
            emblemShown = false;
            break;
        case Top::Puffer:
            // Seams every 11 units, again stopping more than 4 above the hem: four for the boy,
            // ending at y 47, and five for the girl, ending at 58. The control point 3 lower makes
            // each seam sag by 1.5 at the middle, which gives the padded look.
            for (double y = 14; y < s.bottom - 4; y += 11)
                d.Add(fmt::format(
                    "<path d=\"M{} {} Q{} {} {} {}\" fill=\"none\" stroke=\"{}\" {}/>",
                    Num(s.span(y).first + 2), Num(y), s.chestX, Num(y + 3),
                    Num(s.span(y).second - 2), Num(y), Darken(o.shirt, 30).str(), kThin));
            d.Add(fmt::format(
                "<path d=\"M{} 6 Q{} 0 {} 6 L{} 11 Q{} 6 {} 11 Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                s.chestX - 16, s.chestX, s.chestX + 16, s.chestX + 14, s.chestX, s.chestX - 14,
                trim.str(), line, kThin));
            d.Add(fmt::format("<path d=\"M{0} 10 L{0} {1}\" stroke=\"{2}\" {3}/>", s.chestX,
                              s.bottom - 2, Darken(o.shirt, 40).str(), kThin));
            emblemShown = false;
            break;
        case Top::Overalls:
            if (boy) {
                // The bib starts 6 above the chest height, and its height adds those 6 back, so it
                // ends exactly at the hem: 24 + 32 = 56. It uses the trousers' colour and so joins
                // up with the waistband and legs.
                d.Add(
                    fmt::format("<rect x=\"{}\" y=\"{}\" width=\"30\" height=\"{}\" rx=\"3\" "
                                "fill=\"{}\" stroke=\"{}\" {}/>",
                                s.chestX - 15, s.chestY - 6, s.bottom - s.chestY + 6, o.pants.str(),
                                line, kThin));
                d.Add(fmt::format(
                    "<path d=\"M{} {} L{} 3 M{} {} L{} 3\" stroke=\"{}\" stroke-width=\"4\"/>",
                    s.chestX - 12, s.chestY - 6, s.chestX - 18, s.chestX + 12, s.chestY - 6,
                    s.chestX + 18, o.pants.str()));
            } else {
                // Tutu: layers of net over the skirt.
                for (int layer = 0; layer < 2; ++layer) {
                    // The layers start 12 apart, at y 40 and 52. The first one's scallops dip to
                    // 53, so the second covers the join. The width is measured 8 further down,
                    // near the scallops, because the skirt is still flaring there.
                    const double y = s.waist + 6 + layer * 12;
                    const auto [l, r] = s.span(y + 8);
                    std::string path = fmt::format("M{} {}", Num(l - 2), Num(y + 10));
                    // Scallops 8 wide, from 2 outside the left edge until the right edge is
                    // passed, so the last one may overshoot but never falls short. The upper layer
                    // spans 12..64 at its measured height and takes seven, from x 10 to 66.
                    for (double x = l - 2; x < r + 2; x += 8)
                        path += fmt::format(" Q{} {} {} {}", Num(x + 4), Num(y + 16), Num(x + 8),
                                            Num(y + 10));
                    path += fmt::format(" L{} {} L{} {} Z", Num(r), Num(y), Num(l), Num(y));
                    d.Add(fmt::format(
                        "<path d=\"{}\" fill=\"{}\" fill-opacity=\"0.8\" stroke=\"{}\" {}/>", path,
                        Lighten(o.shirt, 35 - layer * 15).str(), Darken(o.shirt, 20).str(), kThin));
                }
            }
            emblemShown = false;
            break;
        case Top::Suit:
            band(s.waist + 2, s.waist + 9, trim, 0.5);
            // The buckle is 9 high on a belt of 7, so it sticks out by 1 above and below.
            d.Add(fmt::format(
                "<rect x=\"{}\" y=\"{}\" width=\"10\" height=\"9\" rx=\"2\" fill=\"{}\" "
                "stroke=\"{}\" {}/>",
                s.chestX - 5, s.waist + 1, Lighten(trim, 40).str(), Darken(trim, 40).str(), kThin));
            break;
        case Top::Wrap: {
            // The diagonal fold ends at the waist, where the sash band added next covers its end.
            // The knot's loose tail comes last and hangs behind, at x 8 to 18.
            d.Add(
                fmt::format("<path d=\"M{} 5 L{} {}\" stroke=\"{}\" stroke-width=\"5\" "
                            "stroke-linecap=\"round\"/>",
                            s.chestX - 12, s.chestX + 12, s.waist, trim.str()));
            band(s.waist - 1, s.waist + 9, trim, 0.5);
            d.Add(fmt::format("<path d=\"M{} {} L{} {} L{} {} Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                              s.chestX - 22, s.waist + 8, s.chestX - 30, s.waist + 20,
                              s.chestX - 20, s.waist + 18, Darken(trim, 15).str(), line, kThin));
            emblemY = s.chestY + 3;
            break;
        }
    }
    // Only these tops get the plain round neckline here. It is added after the pattern, so it
    // crosses the robe's front strip.
    if (o.top == Top::Tee || o.top == Top::Suit || o.top == Top::Robe) {
        d.Add(fmt::format(
            "<path d=\"M{} 5 Q{} 15 {} 5\" fill=\"none\" stroke=\"{}\" stroke-width=\"4\" "
            "stroke-linecap=\"round\"/>",
            s.chestX - 10, s.chestX, s.chestX + 10, trim.str()));
    }
    if (!boy && (o.top == Top::Tee || o.top == Top::Jacket || o.top == Top::Sailor ||
                 o.top == Top::Hawaiian || o.top == Top::Suit)) {
        // A belt at the waist and a hem line give the dress its shape.
        band(s.waist - 2, s.waist + 3, trim, 0.5);
        band(s.bottom - 6, s.bottom - 2, Lighten(o.shirt, 45), 2);
    }
    // The emblem comes after the belt and patterns so nothing but the outline can cover it. It
    // takes the trim colour, so a top that puts trim on the chest needs the darker edge to keep
    // the emblem readable.
    if (emblemShown && o.emblem != Emblem::None)
        d.Add(EmblemSvg(o.emblem, s.chestX, emblemY, s.emblemSize, o.trim, Darken(o.trim, 45)));
    d.Add(fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", outline, line, kLine));
    return Make(d, s.w, s.h, s.ax, s.ay);
}

// ---------------------------------------------------------------------------------------------
// Limbs

Art ArmArt(Character c, const Outfit& o) {
    const BodyPalette& b = Body(c);
    const std::string line = b.line.str();
    const char* capsule = "M4 9 Q4 2 11 2 Q18 2 18 9 L18 43 Q18 50 11 50 Q4 50 4 43 Z";
    SvgDoc d(22, 52);
    d.Def(HGradient("skin", b.skinShade, b.skin));
    // An open jacket's sleeves are the jacket's colour, not the shirt's under it.
    const Rgb sleeve = o.top == Top::Jacket ? o.trim : o.shirt;
    d.Def(HGradient("cloth", Darken(sleeve, 20), Lighten(sleeve, 10)));
    d.Add(fmt::format("<path d=\"{}\" fill=\"url(#skin)\"/>", capsule));
    // Where the sleeve ends. The cuff takes the last 4 units, y 42 to 46 or 20 to 24. At y 46 the
    // square corners poke out less than half a unit past the rounded arm, and the outline hides
    // that.
    const int end = o.longSleeves ? 46 : 24;
    const bool metal = o.top == Top::Armor;
    d.Add(fmt::format(
        "<path d=\"M4 9 Q4 2 11 2 Q18 2 18 9 L18 {0} L4 {0} Z\" fill=\"url(#cloth)\"/>", end));
    // A jacket's sleeve is already in the trim colour, so a trim cuff would not be visible; a
    // darker shade of the sleeve is used instead.
    d.Add(fmt::format("<rect x=\"4\" y=\"{}\" width=\"14\" height=\"4\" fill=\"{}\"/>", end - 4,
                      (o.top == Top::Jacket ? Darken(sleeve, 18) : o.trim).str()));
    if (metal)
        d.Add(
            fmt::format("<path d=\"M2 14 Q2 1 11 1 Q20 1 20 14 Z\" fill=\"{}\" stroke=\"{}\" {}/>",
                        o.trim.str(), line, kThin));
    d.Add(fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", capsule, line, kLine));
    // The anchor is close to the centre of the rounded top, so the shoulder keeps its place while
    // the arm swings about its bone.
    return Make(d, 22, 52, 11, 8);
}

// Gloves only change the base colour; shading, thumb and shape are the same. The thumb sits on the
// front side and is drawn over the palm.
Art HandArt(Character c, const Outfit& o) {
    const BodyPalette& b = Body(c);
    const Rgb fill = o.gloves ? o.glove : b.skin;
    SvgDoc d(23, 23);
    d.Def(VGradient("hand", Lighten(fill, 15), Darken(fill, 12)));
    d.Add(fmt::format(
        "<circle cx=\"11.5\" cy=\"12\" r=\"8.8\" fill=\"url(#hand)\" stroke=\"{}\" {}/>",
        b.line.str(), kLine));
    d.Add(fmt::format(
        "<ellipse cx=\"17\" cy=\"9\" rx=\"3.6\" ry=\"4.2\" fill=\"{}\" stroke=\"{}\" {}/>",
        Lighten(fill, 8).str(), b.line.str(), kThin));
    return Make(d, 23, 23, 11.5, 10);
}

Art LegArt(Character c, const Outfit& o) {
    const BodyPalette& b = Body(c);
    const std::string line = b.line.str();
    const bool girl = c == Character::Girl;
    // The girl's leg is 14 wide and the boy's 18, but both are centred on x 13, so they share one
    // anchor. Everything below is measured from these two edges, so it adapts to either width.
    const double l = girl ? 6 : 4, r = girl ? 20 : 22;
    const std::string capsule = fmt::format(
        "M{0} 8 Q{0} 1 13 1 Q{1} 1 {1} 8 L{1} 42 Q{1} 49 13 49 Q{0} 49 {0} 42 Z", Num(l), Num(r));
    SvgDoc d(26, 50);
    d.Def(HGradient("skin", b.skinShade, b.skin));
    d.Def(HGradient("cloth", Darken(o.pants, 22), Lighten(o.pants, 8)));
    switch (o.legs) {
        // Tights are trousers without the darker hem at y 38 to 42, so the two share the cloth
        // fill.
        case Legs::Trousers:
        case Legs::Tights:
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#cloth)\"/>", capsule));
            if (o.legs == Legs::Trousers)
                d.Add(fmt::format("<rect x=\"{}\" y=\"38\" width=\"{}\" height=\"4\" fill=\"{}\"/>",
                                  Num(l), Num(r - l), Darken(o.pants, 25).str()));
            break;
        case Legs::Shorts:
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#skin)\"/>", capsule));
            // The shorts end at y 24 and flare by 1 on each side. The flare is within the 2 units
            // covered by the outline, so it softens the edge without changing the silhouette. The
            // white sock is added over the skin below.
            d.Add(
                fmt::format("<path d=\"M{0} 8 Q{0} 1 13 1 Q{1} 1 {1} 8 L{2} 24 L{3} 24 Z\" "
                            "fill=\"url(#cloth)\"/>",
                            Num(l), Num(r), Num(r + 1), Num(l - 1)));
            d.Add(fmt::format("<path d=\"M{} 38 L{} 38 L{} 45 L{} 45 Z\" fill=\"#ffffff\"/>",
                              Num(l), Num(r), Num(r), Num(l)));
            break;
        case Legs::StripedTights:
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#cloth)\"/>", capsule));
            // Five stripes, at y 6, 15, 24, 33 and 42. They are plain rectangles, and the last
            // one's corners pass the rounded end by less than the outline's inner half, so no
            // clipping is needed.
            for (int y = 6; y < 46; y += 9)
                d.Add(
                    fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"4.5\" fill=\"{}\"/>",
                                Num(l), y, Num(r - l), o.trim.str()));
            break;
    }
    d.Add(fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", capsule, line, kLine));
    return Make(d, 26, 50, 13, 5);
}

// Each style keeps one path for both fill and outline, with sole and trimmings between the two.
// The toe points right, and the anchor at x 13 is behind the middle, towards the heel, so the foot
// turns about the ankle. One anchor serves the three styles.
Art FootArt(Character c, const Outfit& o) {
    const BodyPalette& b = Body(c);
    const std::string line = b.line.str();
    SvgDoc d(38, 30);
    d.Def(VGradient("shoe", Lighten(o.shoes, 18), Darken(o.shoes, 15)));
    switch (o.shoeStyle) {
        case Shoes::Sneakers: {
            const char* shape =
                "M4 14 Q4 11 8 11 L22 11 Q28 12 32 17 Q37 20 36 24 L36 26 Q36 29 33 29 L5 29 Q2 29 "
                "2 26 Z";
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#shoe)\"/>", shape));
            // The sole repeats the lower corners of the shoe's own path. If the shape changes
            // there, this path has to change with it, or white will spill past the outline.
            d.Add(
                "<path d=\"M2.5 24 L36 24 L36 26 Q36 29 33 29 L5 29 Q2 29 2 26 Z\" "
                "fill=\"#ffffff\"/>");
            d.Add(fmt::format("<path d=\"M14 13 L18 17 M19 12 L23 16\" stroke=\"#ffffff\" {}/>",
                              kThin));
            d.Add(
                fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", shape, line, kLine));
            break;
        }
        case Shoes::Boots: {
            // The shaft rises to y 2, 11 above the anchor, where the sneaker starts only 2 above
            // it. The cuff and the sole are darker shades of the same shoe colour, so a row in the
            // outfit table needs just one.
            const char* shape =
                "M5 2 L22 2 L23 15 Q30 16 34 20 Q37 22 36 25 L36 26 Q36 29 33 29 L5 29 Q3 29 3 26 "
                "Z";
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#shoe)\"/>", shape));
            d.Add(fmt::format("<rect x=\"4\" y=\"2\" width=\"19\" height=\"5\" fill=\"{}\"/>",
                              Darken(o.shoes, 30).str()));
            d.Add(fmt::format(
                "<path d=\"M3.5 25 L36 25 L36 26 Q36 29 33 29 L5 29 Q3 29 3 26 Z\" fill=\"{}\"/>",
                Darken(o.shoes, 45).str()));
            d.Add(
                fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", shape, line, kLine));
            break;
        }
        case Shoes::Slippers: {
            const char* shape =
                "M4 17 Q4 13 9 13 L24 14 Q32 15 35 21 Q37 25 34 28 L6 28 Q3 28 3 25 Z";
            d.Add(fmt::format("<path d=\"{}\" fill=\"url(#shoe)\"/>", shape));
            // The instep curve and the round bobble on the toe are much lighter versions of the
            // shoe colour. They keep the slipper recognisable without needing a second colour.
            d.Add(
                fmt::format("<path d=\"M12 14 Q16 20 21 14\" fill=\"none\" stroke=\"{}\" "
                            "stroke-width=\"2.5\"/>",
                            Lighten(o.shoes, 45).str()));
            d.Add(fmt::format("<circle cx=\"28\" cy=\"18\" r=\"2.6\" fill=\"{}\"/>",
                              Lighten(o.shoes, 55).str()));
            d.Add(
                fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" {}/>", shape, line, kLine));
            break;
        }
    }
    return Make(d, 38, 30, 13, 13);
}

}  // namespace ef::skingen
