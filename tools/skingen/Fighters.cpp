/*
 * Builds the creep and boss fighters in code: SVG pictures of their parts, a bone rig, one skin
 * per look and their animations, joined into one skeleton JSON per fighter. FighterSkeleton leads:
 * it writes bones and slots first, noting their order for the animations, then has SkinJson draw
 * each look and attach the pictures through one shared AttachmentBuilder. BuildOf's proportions
 * size both pictures and bones, so a picture's anchor has to fall on the joint its bone stands
 * for. Bone, slot and attachment names are plain strings that must agree between rig, skins and
 * animations.
 */
#include "tools/skingen/Fighters.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "tools/skingen/Keys.hpp"
#include "tools/skingen/Parts.hpp"
#include "tools/skingen/SkeletonJson.hpp"
#include "tools/skingen/SkinGen.hpp"

namespace ef::skingen {

namespace {

using namespace keys;

constexpr double U = kArtUnitsPerWorldUnit;
constexpr const char* kLine =
    "stroke-width=\"4\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
// Shape picks between these two attribute strings: 4 units for the big parts, 2.5 for details that
// a heavier outline would swamp.
constexpr const char* kThin =
    "stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
constexpr const char* kFarSide = "#c8c8c8";  // far limbs a shade darker, as on the characters

// ---------------------------------------------------------------------------------------------
// Proportions (world units). The creep is a head shorter than the characters; the boss a
// head and a half taller and twice as broad.

struct Build {
    // These lengths stack up into the bones: the creep's hip stands at 0.20 + 0.08 = 0.28, its
    // chin at 0.28 + 0.30 - 0.04 = 0.54 and the top of its bare head at 0.54 + 0.42 = 0.96.
    double leg, sole;        // hip to ankle; ankle to the ground
    double bodyW, bodyH;     // torso box
    double headW, headH;     // the head without its gear
    double neck;             // how far the head sinks into the torso
    double arm, limb, hand;  // shoulder to wrist; limb thickness; fist radius
    double shoulderX, shoulderY;
    double hipX;          // legs apart from the middle
    double footL, footH;  // boot
    double weapon;        // weapon length
    // Set by hand, not summed from the parts: the boss's bare head ends at 0.52 + 0.60 - 0.06 +
    // 0.56 = 1.62, which leaves 0.18 for gear. Changing a length above means checking this value
    // as well.
    double height;        // soles to the top of the gear
};

const Build& BuildOf(Fighter f) {
    // Values meet their fields by position, and as they are all doubles a swapped pair still
    // compiles. A new field has to go into both lists at the same place.
    static const Build creep{0.20,  0.08, 0.34, 0.30, 0.50, 0.42, 0.04, 0.18, 0.09,
                             0.075, 0.11, 0.24, 0.07, 0.18, 0.10, 0.5,  1.0};
    static const Build boss{0.38, 0.14, 0.74, 0.60, 0.66, 0.56, 0.06, 0.36, 0.17,
                            0.12, 0.28, 0.50, 0.16, 0.34, 0.18, 0.96, 1.8};
    // Only Creep is tested for, so a further kind of fighter would silently get the boss's
    // numbers. Looks, FighterName and FighterStates choose in the same way.
    return f == Fighter::Creep ? creep : boss;
}

// ---------------------------------------------------------------------------------------------
// The look of each skin.

enum class Gear {
    // The gear kind also shapes the head: HeadArt draws pointed ears for Ears and for Horns. Ears
    // is the one kind for which GearArt returns no picture.
    Ears,
    Spikes,
    Helmet,
    Horns,
    BigHorns,
    HornedHelm,
    Crown,
    IceCrown,
    KnightHelm,
    Magma
};
enum class Weapon {
    Dagger,
    Cleaver,
    Spear,
    Sickle,
    Axe,
    Hammer,
    GreatSword,
    IceClub,
    Mace,
    RockMaul
};
// The dress reaches beyond the torso. Plate and Rock put shoulder pads on the arms, and Rock also
// swaps cloth for the skin colours on torso, legs and boots.
enum class Dress { Tunic, Cloak, Leather, Plate, Fur, Robe, Rock };

struct Look {
    // Both the key in the skins object and the picture folder. SkinJson lowers the leading letter
    // for creeps, so C0 goes to art/characters/creep/c0/ while boss3 goes to
    // art/characters/boss/boss3/.
    std::string skin;  // skin name in the file ("C0", "boss3")
    std::string title;
    Rgb body, bodyShade;  // skin
    Rgb line;             // outline
    Rgb cloth, clothShade, trim;
    Rgb eye;
    Gear gear;
    Weapon weapon;
    Dress dress;
    bool tusks = false;
    // What these two colour depends on the gear: horns and crests use them as a gradient, the
    // horned helm takes its metal from both and its horn tips' shade from gear2, and the knight
    // helm lights its eyes with gear2. Tusks are filled with gear1, so a look with tusks has to
    // set it whatever its gear.
    Rgb gear1{}, gear2{};
};

Rgb H(const char* hex) {
    return Rgb::Hex(hex);
}

const std::vector<Look>& Looks(Fighter f) {
    // Entries are filled by position, and a static table keeps the references handed out valid for
    // the whole run. The order counts: FighterSkins reports it, and the first look's outline
    // colour is used for the knocked-out eyes that the skins share.
    static const std::vector<Look> creeps = {
        {"C0", "Moss goblin", H("#78c043"), H("#4e8a2a"), H("#1e2a12"), H("#8a5a32"), H("#5e3a1e"),
         H("#d8a84a"), H("#ffe14a"), Gear::Ears, Weapon::Dagger, Dress::Tunic},
        {"C1", "Ember imp", H("#ee6a3a"), H("#b8401e"), H("#2a100a"), H("#2e2a36"), H("#1a1820"),
         H("#ffb02e"), H("#fff27a"), Gear::Spikes, Weapon::Cleaver, Dress::Tunic, false,
         H("#ffb02e"), H("#d8300e")},
        {"C2", "Frost gremlin", H("#9ed4ee"), H("#62a2c8"), H("#12263a"), H("#5a6a8a"),
         H("#3a465e"), H("#e0eaf4"), H("#ff5a4a"), Gear::Helmet, Weapon::Spear, Dress::Leather,
         false, H("#a8b4c4"), H("#6a7688")},
        {"C3", "Shade sprite", H("#9a6ad8"), H("#6a40a8"), H("#1c1030"), H("#3a2a5e"), H("#24183e"),
         H("#7affc8"), H("#7affc8"), Gear::Horns, Weapon::Sickle, Dress::Cloak, false, H("#f0e6d0"),
         H("#b8a888")},
    };
    static const std::vector<Look> bosses = {
        {"boss1", "Red ogre", H("#d84a3a"), H("#9a2a20"), H("#2a0e0a"), H("#7a4a26"), H("#4e2c14"),
         H("#c8a060"), H("#ffe04a"), Gear::Horns, Weapon::Axe, Dress::Leather, true, H("#f4ead2"),
         H("#c0b08a")},
        {"boss2", "Orc warlord", H("#5e9e3a"), H("#3a6a20"), H("#14220c"), H("#6a7482"),
         H("#454d58"), H("#b8862e"), H("#ff4a2a"), Gear::HornedHelm, Weapon::Hammer, Dress::Plate,
         true, H("#8a96a6"), H("#f0e6cc")},
        {"boss3", "Demon lord", H("#7a3ab8"), H("#4e2080"), H("#16082a"), H("#2a2238"),
         H("#16121e"), H("#e8b830"), H("#ff3a6a"), Gear::BigHorns, Weapon::GreatSword, Dress::Plate,
         false, H("#3a3040"), H("#8a7a90")},
        {"boss4", "Frost giant", H("#aedcf2"), H("#70a8cc"), H("#102838"), H("#f2f6fa"),
         H("#c0ccd8"), H("#4a8ac8"), H("#2a6aff"), Gear::IceCrown, Weapon::IceClub, Dress::Fur,
         false, H("#d8f4ff"), H("#6ac0f0")},
        {"boss5", "Black knight", H("#4a4a5a"), H("#2a2a36"), H("#0c0c12"), H("#3a3a48"),
         H("#22222c"), H("#c02030"), H("#ff2a2a"), Gear::KnightHelm, Weapon::GreatSword,
         Dress::Plate, false, H("#5a5a6e"), H("#ff2a2a")},
        {"boss6", "Golden tyrant", H("#e8b47a"), H("#b8804a"), H("#2a180a"), H("#b02a3a"),
         H("#7a1626"), H("#ffcc3a"), H("#3a2a12"), Gear::Crown, Weapon::Mace, Dress::Robe, false,
         H("#ffcc3a"), H("#c88a10")},
        {"boss7", "Magma golem", H("#5e4e4a"), H("#3a2e2c"), H("#140c0a"), H("#4a3c38"),
         H("#2e2422"), H("#ff8a1e"), H("#ffd23a"), Gear::Magma, Weapon::RockMaul, Dress::Rock,
         false, H("#ff8a1e"), H("#d8300e")},
    };
    return f == Fighter::Creep ? creeps : bosses;
}

// ---------------------------------------------------------------------------------------------
// Drawing.

struct Pen {
    // Held by reference, so the document must outlive the pen; the art functions declare the
    // document first and the pen after it.
    SvgDoc& d;
    std::string line;
    // Expects an element that is opened but not closed, such as an ellipse with its coordinates,
    // and adds fill, outline and the closing "/>" itself. Passing a finished element would give
    // broken SVG.
    void Shape(const std::string& element, const std::string& fill, bool thin = false) {
        d.Add(fmt::format("{} fill=\"{}\" stroke=\"{}\" {}/>", element, fill, line,
                          thin ? kThin : kLine));
    }
    void Path(const std::string& path, const std::string& fill, bool thin = false) {
        Shape("<path d=\"" + path + "\"", fill, thin);
    }
    // Draws without an outline, for shading laid over a shape that already has one. The opacity
    // attribute is written only below 1.
    void Fill(const std::string& path, const std::string& fill, double opacity = 1) {
        if (opacity < 1)
            d.Add(fmt::format("<path d=\"{}\" fill=\"{}\" fill-opacity=\"{}\"/>", path, fill,
                              Num(opacity)));
        else
            d.Add(fmt::format("<path d=\"{}\" fill=\"{}\"/>", path, fill));
    }
    void Stroke(const std::string& path, const std::string& colour, double width) {
        d.Add(
            fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
                        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
                        path, colour, Num(width)));
    }
    // With an outline it is drawn in the thin line width; without one the element is closed here,
    // because Shape would add a stroke.
    void Ellipse(double x, double y, double rx, double ry, const std::string& fill,
                 bool outline = true) {
        const std::string e = fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\"",
                                          Num(x), Num(y), Num(rx), Num(ry));
        if (outline)
            Shape(e, fill, true);
        else
            d.Add(e + " fill=\"" + fill + "\"/>");
    }
    void Rect(double x, double y, double w, double h, double r, const std::string& fill,
              bool thin = false) {
        Shape(fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\"", Num(x),
                          Num(y), Num(w), Num(h), Num(r)),
              fill, thin);
    }
};

// Registers the gradient and returns the reference to use as a fill. Ids belong to one document:
// two different gradients in the same picture need different ids, while "metal" or "horn" may
// recur in another picture.
std::string Grad(SvgDoc& d, const char* id, Rgb top, Rgb bottom) {
    d.Def(VGradient(id, top, bottom));
    return std::string("url(#") + id + ")";
}

// The highlight's centre is right of and above the middle (0.62, 0.38), which lights the side the
// fighter faces. The id is fixed, so one picture can hold a single skin gradient; callers wanting
// it for several shapes should keep the returned string, as HeadArt does.
std::string SkinFill(SvgDoc& d, const Look& l) {
    d.Def(fmt::format(
        "<radialGradient id=\"skin\" cx=\"0.62\" cy=\"0.38\" r=\"0.66\"><stop offset=\"0\" "
        "stop-color=\"{}\"/><stop offset=\"0.6\" stop-color=\"{}\"/><stop offset=\"1\" "
        "stop-color=\"{}\"/></radialGradient>",
        Lighten(l.body, 30).str(), l.body.str(), l.bodyShade.str()));
    return "url(#skin)";
}

// The last two values are the point of the picture that lands on the bone, counted from the top
// left corner with y downwards, whereas bone offsets count y upwards. The text is taken from the
// document here, so drawing has to be finished before this call.
Art MakeArt(const SvgDoc& d, double w, double h, double ax, double ay) {
    return Art{d.str(), w, h, ax, ay};
}

// A point of the build in art units.
double A(double world) {
    return world * U;
}

Art HeadArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double hw = A(b.headW), hh = A(b.headH);
    const bool ears = l.gear == Gear::Ears || l.gear == Gear::Horns;
    // The margin on either side of the head. With ears it is 0.26 of the head's width, which makes
    // a creep's picture 0.50 * 1.52 = 0.76 world units wide; without ears 6 units are enough for
    // the outline.
    const double side = ears ? hw * 0.26 : 6;
    const double w = hw + 2 * side, h = hh + 8;
    const double cx = w / 2, top = 4, bottom = h - 4;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const std::string skin = SkinFill(d, l);
    if (ears) {
        // Long pointed ears, drawn behind the head.
        const double ey = top + hh * 0.42;
        for (int s : {-1, 1}) {
            // The root lies 0.38 of the width from the middle, inside the head's half width of
            // 0.5, so the head drawn afterwards covers it. The tip stops 3 units short of the
            // picture's edge, which keeps its outline from being cut.
            const double base = cx + s * hw * 0.38;
            const double tip = cx + s * (hw / 2 + side - 3);
            p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(base), Num(ey - hh * 0.12),
                               Num((base + tip) / 2), Num(ey - hh * 0.3), Num(tip),
                               Num(ey - hh * 0.26), Num((base + tip) / 2), Num(ey + hh * 0.1),
                               Num(base), Num(ey + hh * 0.16)),
                   l.body.str());
            p.Fill(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(base), Num(ey - hh * 0.04),
                               Num((base + tip) / 2), Num(ey - hh * 0.2), Num(tip - s * 8),
                               Num(ey - hh * 0.2), Num((base + tip) / 2), Num(ey + hh * 0.02),
                               Num(base), Num(ey + hh * 0.08)),
                   l.bodyShade.str());
        }
    }
    // Both outlines use numbered placeholders, because a mirrored curve needs the same coordinates
    // several times. Inserting an argument shifts the numbers of those after it. The boss's head
    // is 0.44 of the width to each side at the cheeks and 0.5 at the jaw; the creep's is widest
    // about halfway down.
    if (f == Fighter::Creep) {
        // A wide, round head with a heavy brow.
        p.Path(fmt::format("M{0} {1} C{2} {1} {3} {4} {3} {5} C{3} {6} {7} {8} {0} {8} C{9} {8} "
                           "{10} {6} {10} {5} C{10} {4} {11} {1} {0} {1} Z",
                           Num(cx), Num(top), Num(cx + hw * 0.42), Num(cx + hw / 2),
                           Num(top + hh * 0.18), Num(top + hh * 0.52), Num(top + hh * 0.86),
                           Num(cx + hw * 0.36), Num(bottom), Num(cx - hw * 0.36), Num(cx - hw / 2),
                           Num(cx - hw * 0.42)),
               skin);
    } else {
        // A square jaw, wider at the bottom.
        p.Path(fmt::format("M{0} {1} C{2} {1} {3} {4} {5} {6} L{7} {8} Q{7} {9} {0} {9} Q{10} {9} "
                           "{10} {8} L{11} {6} C{12} {4} {13} {1} {0} {1} Z",
                           Num(cx), Num(top), Num(cx + hw * 0.36), Num(cx + hw * 0.44),
                           Num(top + hh * 0.12), Num(cx + hw * 0.44), Num(top + hh * 0.4),
                           Num(cx + hw / 2), Num(top + hh * 0.8), Num(bottom), Num(cx - hw / 2),
                           Num(cx - hw * 0.44), Num(cx - hw * 0.44), Num(cx - hw * 0.36)),
               skin);
    }
    // Cheek shading and a nose that points forward.
    p.Fill(
        fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(cx - hw * 0.4), Num(top + hh * 0.7),
                    Num(cx), Num(bottom + 2), Num(cx + hw * 0.4), Num(top + hh * 0.7), Num(cx),
                    Num(bottom - hh * 0.06), Num(cx - hw * 0.4), Num(top + hh * 0.7)),
        l.bodyShade.str(), 0.45);
    // The path is left open on purpose of its look: SVG still fills an open path, but draws no
    // stroke between its ends, so the nose has no outline on the side where it joins the face.
    p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {}", Num(cx + hw * 0.2), Num(top + hh * 0.44),
                       Num(cx + hw * 0.42), Num(top + hh * 0.5), Num(cx + hw * 0.36),
                       Num(top + hh * 0.6), Num(cx + hw * 0.26), Num(top + hh * 0.64),
                       Num(cx + hw * 0.2), Num(top + hh * 0.58)),
           l.bodyShade.str(), true);
    if (l.dress == Dress::Rock) {
        // Glowing cracks across the stone.
        p.Stroke(fmt::format("M{} {} L{} {} L{} {} M{} {} L{} {}", Num(cx - hw * 0.3),
                             Num(top + hh * 0.2), Num(cx - hw * 0.12), Num(top + hh * 0.36),
                             Num(cx - hw * 0.2), Num(top + hh * 0.62), Num(cx + hw * 0.1),
                             Num(top + hh * 0.1), Num(cx + hw * 0.02), Num(top + hh * 0.28)),
                 l.trim.str(), 3);
    }
    // The head bone sits at the chin's middle.
    return MakeArt(d, w, h, cx, bottom - 2);
}

Art EyesArt(Fighter f, const Look& l, bool crossed) {
    // The eyes are laid out on a 64 by 34 grid and enlarged by a quarter for the boss, which gives
    // an 80 by 42.5 picture.
    const double k = f == Fighter::Creep ? 1 : 1.25;
    const double w = 64 * k, h = 34 * k;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const std::string line = l.line.str();
    // Turns a grid coordinate into scaled text. Stroke takes its width as a number, so widths are
    // multiplied by k directly instead.
    auto g = [&](double v) { return Num(v * k); };
    // Returns before the iris gradient is defined, as the crosses need only the line colour.
    // Canvas and anchor match the open eyes, so swapping the attachment does not move the face.
    if (crossed) {
        for (double x : {16.0, 44.0})
            p.Stroke(fmt::format("M{} {} L{} {} M{} {} L{} {}", g(x - 7), g(10), g(x + 7), g(24),
                                 g(x + 7), g(10), g(x - 7), g(24)),
                     line, 4.5 * k);
        return MakeArt(d, w, h, w / 2, h / 2);
    }
    d.Def(VGradient("iris", Lighten(l.eye, 30), l.eye));
    // Slanted, glowing eyes with slit pupils under angry brows: nothing like the heroes' round
    // ones.
    p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", g(6), g(14), g(16), g(8), g(26), g(16),
                       g(16), g(26), g(6), g(14)),
           "url(#iris)", true);
    // The eye on the facing side is the larger, 24 grid units wide against 20, and its pupil is
    // larger too, which turns the face slightly towards +x.
    p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", g(34), g(16), g(46), g(6), g(58),
                       g(14), g(46), g(28), g(34), g(16)),
           "url(#iris)", true);
    // The pupils come after the irises to lie on top of them, and are added without the pen
    // because they need no outline.
    d.Add(fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"{}\"/>",
                      g(15), g(11), g(3.5), g(12), g(1.7), line));
    d.Add(fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"{}\"/>",
                      g(45), g(10), g(4), g(14), g(2), line));
    // Each brow drops towards the middle of the face, from 4 to 11 here and from 11 up to 2 on the
    // other side; that slant makes the scowl. Drawn last, they cover the upper edges of the eyes.
    p.Stroke(fmt::format("M{} {} L{} {}", g(3), g(4), g(26), g(11)), line, 5 * k);
    p.Stroke(fmt::format("M{} {} L{} {}", g(34), g(11), g(60), g(2)), line, 5 * k);
    return MakeArt(d, w, h, w / 2, h / 2);
}

Art MouthArt(Fighter f, const Look& l, bool open) {
    // Open and closed mouths share one 48 by 30 grid and its centre as anchor, so an animation can
    // switch between them without a jump. The boss's is 1.35 times as large.
    const double k = f == Fighter::Creep ? 1 : 1.35;
    const double w = 48 * k, h = 30 * k;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    auto g = [&](double v) { return Num(v * k); };
    const std::string inside = Darken(l.bodyShade, 60).str();
    // A quadratic curve passes halfway to its control point, so the numbers look larger than the
    // gap they make. Open, the lips are at y 5 and 19 in the middle, 14 apart; closed, at 10.5 and
    // 14.5, 4 apart.
    if (open)
        p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", g(6), g(8), g(24), g(2), g(42),
                           g(8), g(24), g(30), g(6), g(8)),
               inside, true);
    else
        p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", g(4), g(8), g(24), g(14), g(44),
                           g(6), g(26), g(22), g(4), g(8)),
               inside, true);
    // Fangs.
    p.Path(fmt::format("M{} {} L{} {} L{} {} Z", g(12), g(9), g(16), g(18), g(20), g(10)),
           "#fffaf0", true);
    p.Path(fmt::format("M{} {} L{} {} L{} {} Z", g(28), g(10), g(32), g(18), g(36), g(9)),
           "#fffaf0", true);
    // Added to both mouths, since each is a whole picture that replaces the other. Coming last,
    // the tusks stand in front of lips and fangs.
    if (l.tusks) {
        // Tusks rising from the lower jaw.
        p.Path(fmt::format("M{} {} Q{} {} {} {} L{} {} Z", g(6), g(20), g(0), g(8), g(6), g(0),
                           g(12), g(18)),
               l.gear1.str(), true);
        p.Path(fmt::format("M{} {} Q{} {} {} {} L{} {} Z", g(42), g(20), g(48), g(8), g(42), g(0),
                           g(36), g(18)),
               l.gear1.str(), true);
    }
    return MakeArt(d, w, h, w / 2, h / 2);
}

// The head gear, hung from the "gear" bone at the top of the head. Empty for ears, which the
// head draws itself.
std::optional<Art> GearArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double hw = A(b.headW), hh = A(b.headH);
    const Rgb g1 = l.gear1, g2 = l.gear2;
    // The gear bone sits a full head height above the chin. The pieces that stand on the head
    // therefore have their anchor a few units above their lower edge, which sinks the root into
    // the crown; the helmets put it higher up so that they come down over the head.
    switch (l.gear) {
        case Gear::Ears:
            return std::nullopt;
        case Gear::Horns: {  // a pair of horns, broad at the root, curving outwards
            const double w = hw * 1.0, h = hh * (f == Fighter::Creep ? 0.5 : 0.56);
            SvgDoc d(w, h);
            Pen p{d, l.line.str()};
            const std::string fill = Grad(d, "horn", g1, g2);
            const double c = w / 2;
            for (int s : {-1, 1}) {
                // Gives an x coordinate as a share of the width from the middle, mirrored by s, so
                // one set of numbers draws both horns.
                auto x = [&](double k) { return Num(c + s * w * k); };
                p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", x(0.1), Num(h - 2),
                                   x(0.16), Num(h * 0.2), x(0.46), Num(3), x(0.4), Num(h * 0.6),
                                   x(0.34), Num(h - 3)),
                       fill);
                p.Stroke(fmt::format("M{} {} Q{} {} {} {}", x(0.18), Num(h * 0.8), x(0.22),
                                     Num(h * 0.36), x(0.38), Num(h * 0.16)),
                         Lighten(g1, 60).str(), 2.5);
            }
            return MakeArt(d, w, h, c, h - 6);
        }
        case Gear::BigHorns: {  // ram horns curling out past the head
            // Wide enough for the curl: it passes 0.44 of this width from the middle, or 0.44 *
            // 1.8 = 0.79 head widths, well past the head's edge at 0.5.
            const double w = hw * 1.8, h = hh * 0.9, thick = 22;
            SvgDoc d(w, h);
            const double c = w / 2;
            for (int s : {-1, 1}) {
                auto x = [&](double k) { return Num(c + s * w * k); };
                const std::string curl = fmt::format(
                    "M{} {} C{} {} {} {} {} {} C{} {} {} {} {} {}", x(0.16), Num(h - 10), x(0.18),
                    Num(h * 0.2), x(0.42), Num(2), x(0.44), Num(h * 0.46), x(0.46), Num(h * 0.74),
                    x(0.36), Num(h * 0.8), x(0.34), Num(h * 0.6));
                // A thick outlined stroke, ridged.
                Pen{d, l.line.str()}.Stroke(curl, l.line.str(), thick + 8);
                // Lies on a stroke 8 units wider in the line colour, which leaves 4 showing on
                // each side, as much as the usual outline. The strokes must go from wide to narrow
                // (30, 22, 7.7), as a later one covers what is below it.
                Pen{d, l.line.str()}.Stroke(curl, g1.str(), thick);
                Pen{d, l.line.str()}.Stroke(curl, Lighten(g2, 10).str(), thick * 0.35);
            }
            return MakeArt(d, w, h, c, h - 8);
        }
        case Gear::Spikes:
        case Gear::Magma:
        case Gear::IceCrown: {  // a crest of flames or of ice shards
            const bool ice = l.gear == Gear::IceCrown;
            const double w = hw * 0.86, h = hh * (ice ? 0.62 : 0.56);
            SvgDoc d(w, h);
            Pen p{d, l.line.str()};
            const std::string fill = Grad(d, "crest", Lighten(g1, 40), g2);
            std::string path = fmt::format("M{} {}", Num(2), Num(h - 4));
            const int n = ice ? 5 : 4;
            for (int i = 0; i < n; ++i) {
                // Spike i takes its share of the width inside a margin of 2. The double w - 4 is
                // multiplied before the division by n, so i / n is never rounded down as an
                // integer division would be.
                const double x0 = 2 + (w - 4) * i / n, x1 = 2 + (w - 4) * (i + 1) / n;
                // A smaller y is a taller spike. Five ice shards come out symmetrical, at 0.18h,
                // 0.3h, 4, 0.3h and 0.18h; four flames give 0.18h, 0.3h, 4 and 0.3h, with the
                // tallest ahead of the middle.
                const double peak = (i == n / 2 ? 4 : (i % 2 ? h * 0.3 : h * 0.18));
                if (ice)
                    path += fmt::format(" L{} {} L{} {}", Num((x0 + x1) / 2), Num(peak), Num(x1),
                                        Num(h - 10));
                else
                    path += fmt::format(" Q{} {} {} {} Q{} {} {} {}", Num(x0), Num(h * 0.4),
                                        Num((x0 + x1) / 2 + 4), Num(peak), Num(x1 - 2),
                                        Num(h * 0.5), Num(x1), Num(h - 8));
            }
            path += fmt::format(" L{} {} Z", Num(w - 2), Num(h - 2));
            p.Path(path, fill);
            return MakeArt(d, w, h, w / 2, h - 8);
        }
        case Gear::Helmet:
        case Gear::HornedHelm: {  // an iron dome with a rim (and horns)
            const bool horned = l.gear == Gear::HornedHelm;
            // Horns enlarge only the canvas. The dome is sized by the next line from the head
            // alone, so it fits the same way with or without them.
            const double w = hw * (horned ? 1.6 : 1.08), h = hh * (horned ? 0.9 : 0.56);
            const double dome = hw * 1.06, dh = hh * 0.56;
            SvgDoc d(w, h);
            Pen p{d, l.line.str()};
            const std::string metal = Grad(d, "metal", Lighten(g1, 35), g2);
            const double c = w / 2, base = h - 4;
            if (horned) {
                const std::string bone = Grad(d, "horn", Rgb::Hex("#fff8e8"), l.gear2);
                // The horns start about 0.34 to 0.4 of the dome's width from the middle, inside
                // its edge, and are drawn before the dome so that it hides their roots.
                for (int s : {-1, 1})
                    p.Path(fmt::format(
                               "M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(c + s * dome * 0.34),
                               Num(base - dh * 0.6), Num(c + s * w * 0.5), Num(base - dh * 0.6),
                               Num(c + s * w * 0.46), Num(6), Num(c + s * w * 0.36),
                               Num(base - dh * 0.7), Num(c + s * dome * 0.4), Num(base - dh * 0.3)),
                           bone);
            }
            p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(c - dome / 2), Num(base),
                               Num(c - dome / 2), Num(base - dh), Num(c), Num(base - dh),
                               Num(c + dome / 2), Num(base - dh), Num(c + dome / 2), Num(base)),
                   metal);
            p.Rect(c - dome / 2 - 3, base - 10, dome + 6, 12, 5, Darken(g1, 10).str(), true);
            p.Stroke(fmt::format("M{} {} L{} {}", Num(c + dome * 0.1), Num(base - dh + 6),
                                 Num(c + dome * 0.1), Num(base - 12)),
                     Lighten(g1, 50).str(), 3);
            // Puts the top of the head 82% of the way up the dome. The rim then lies 0.82 * 0.56 =
            // 0.46 of a head height below the crown, or 0.54 above the chin, just over the eyes
            // that SkinJson centres at 0.52.
            return MakeArt(d, w, h, c, base - dh * 0.82);
        }
        case Gear::Crown: {
            const double w = hw * 0.7, h = hh * 0.5;
            SvgDoc d(w, h);
            Pen p{d, l.line.str()};
            const std::string gold = Grad(d, "gold", Lighten(g1, 40), g2);
            // Three points, the middle one tallest, mirrored through numbered placeholders. The
            // sides stop 4 units from the edges to leave room for the outline.
            p.Path(fmt::format("M{0} {1} L{0} {2} L{3} {4} L{5} {6} L{7} {4} L{8} {2} L{8} {1} Z",
                               Num(4), Num(h - 4), Num(h * 0.24), Num(w * 0.26), Num(h * 0.5),
                               Num(w / 2), Num(4), Num(w * 0.74), Num(w - 4)),
                   gold);
            p.Ellipse(w / 2, h * 0.68, 6, 6, "#e0204a");
            p.Ellipse(w * 0.22, h * 0.72, 4, 4, "#2a8aff");
            p.Ellipse(w * 0.78, h * 0.72, 4, 4, "#2ad06a");
            return MakeArt(d, w, h, w / 2, h - 8);
        }
        case Gear::KnightHelm: {  // a closed helm over the whole head, eyes burning in the slit
            // Larger than the head on purpose: with the anchor 18 units down, the metal starts 4
            // units above the crown and its lower edge, at hh + 22, ends 4 units below the chin.
            // The gear slot comes after eyes and mouth, so the helm hides those as well.
            const double w = hw + 16, h = hh + 26;
            SvgDoc d(w, h);
            Pen p{d, l.line.str()};
            const std::string metal = Grad(d, "metal", Lighten(g1, 30), Darken(g1, 30));
            p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} L{} {} Q{} {} {} {} L{} {} Q{} {} "
                               "{} {} Z",
                               Num(6), Num(h * 0.5), Num(6), Num(14), Num(w / 2), Num(14),
                               Num(w - 6), Num(14), Num(w - 6), Num(h * 0.5), Num(w - 8),
                               Num(h - 12), Num(w - 8), Num(h - 4), Num(w / 2), Num(h - 4), Num(12),
                               Num(h - 4), Num(8), Num(h - 4), Num(6), Num(h * 0.5)),
                   metal);
            // A red plume on top.
            p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(w * 0.45), Num(16),
                               Num(w * 0.3), Num(0), Num(w * 0.08), Num(8), Num(w * 0.3), Num(10),
                               Num(w * 0.55), Num(18)),
                   l.trim.str(), true);
            // The slit runs from 0.3 to 0.94 of the width, shifted towards the facing side. The
            // glowing eyes sit 6 units down its height of 12 and must be drawn after it to be
            // seen.
            p.Rect(w * 0.3, h * 0.42, w * 0.64, 12, 5, "#12121a", true);
            p.Ellipse(w * 0.56, h * 0.42 + 6, 6, 4, g2.str(), false);
            p.Ellipse(w * 0.82, h * 0.42 + 6, 6, 4, g2.str(), false);
            p.Stroke(fmt::format("M{} {} L{} {}", Num(w * 0.62), Num(h * 0.56), Num(w * 0.62),
                                 Num(h - 14)),
                     Darken(g1, 40).str(), 3);
            // Hung so that it covers the head from the crown down to below the chin.
            return MakeArt(d, w, h, w / 2, 14 + 4);
        }
    }
    // Reached only if the value is none of the listed kinds. A new kind without a case would end
    // up here and simply have no gear.
    return std::nullopt;
}

Art BodyArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double bw = A(b.bodyW), bh = A(b.bodyH);
    const double w = bw + 16, h = bh + 12;
    const double c = w / 2, top = 6, bottom = h - 4;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const std::string cloth = Grad(d, "cloth", Lighten(l.cloth, 18), l.clothShade);
    const bool creep = f == Fighter::Creep;
    // Creeps are pear-shaped, bosses broad at the shoulders.
    const double topHalf = creep ? bw * 0.32 : bw * 0.5, bottomHalf = creep ? bw * 0.5 : bw * 0.36;
    // Runs clockwise from the left shoulder. With the shares above, a creep is 0.64 * 0.34 = 0.22
    // wide at the shoulders and 0.34 at the hips, a boss 0.74 and 0.72 * 0.74 = 0.53. The details
    // below reuse topHalf and bottomHalf, so they follow either shape.
    const std::string outline = fmt::format(
        "M{} {} Q{} {} {} {} L{} {} Q{} {} {} {} Q{} {} {} {} L{} {} Q{} {} {} {} Z",
        Num(c - topHalf), Num(top + 8), Num(c), Num(top - 4), Num(c + topHalf), Num(top + 8),
        Num(c + bottomHalf), Num(bottom - bh * 0.2), Num(c + bottomHalf), Num(bottom), Num(c),
        Num(bottom), Num(c - bottomHalf), Num(bottom), Num(c - bottomHalf), Num(bottom - bh * 0.2),
        Num(c - bottomHalf), Num(bottom - bh * 0.2), Num(c - topHalf), Num(top + 12),
        Num(c - topHalf), Num(top + 8));
    // A rock body has no garment: its outline is filled with the skin gradient, and the dress then
    // adds only the glowing cracks.
    const bool skinBody = l.dress == Dress::Rock;
    p.Path(outline, skinBody ? SkinFill(d, l) : cloth);
    switch (l.dress) {
        case Dress::Tunic:
        case Dress::Cloak:
            // A V of bare chest and a rope belt.
            p.Path(fmt::format("M{} {} L{} {} L{} {} Z", Num(c - topHalf * 0.5), Num(top + 4),
                               Num(c + topHalf * 0.1), Num(top + bh * 0.42), Num(c + topHalf * 0.6),
                               Num(top + 4)),
                   l.body.str(), true);
            if (l.dress == Dress::Cloak)
                p.Path(fmt::format("M{} {} Q{} {} {} {} L{} {} Z", Num(c - topHalf - 2),
                                   Num(top + 6), Num(c - bottomHalf - 8), Num(bottom - bh * 0.4),
                                   Num(c - bottomHalf - 6), Num(bottom + 2),
                                   Num(c - bottomHalf * 0.4), Num(bottom)),
                       Darken(l.cloth, 20).str(), true);
            break;
        case Dress::Leather:
        case Dress::Fur:
            // Straps across the chest.
            p.Stroke(fmt::format("M{} {} L{} {}", Num(c - topHalf * 0.8), Num(top + 8),
                                 Num(c + bottomHalf * 0.7), Num(bottom - bh * 0.3)),
                     l.trim.str(), creep ? 6 : 10);
            // Five tufts from -0.35 to 0.29 of the body's width about the middle, in steps of
            // 0.16. The lower-case q is relative to the tuft's start, so its numbers are the same
            // for each one.
            if (l.dress == Dress::Fur)
                for (int i = 0; i < 5; ++i)
                    p.Stroke(
                        fmt::format("M{} {} q{} {} {} {}", Num(c - topHalf * 0.7 + i * bw * 0.16),
                                    Num(top + 10), Num(4), Num(8), Num(0), Num(14)),
                        l.clothShade.str(), 2.5);
            break;
        case Dress::Plate: {
            // A breastplate with rivets.
            const std::string plate = Grad(d, "plate", Lighten(l.cloth, 45), l.cloth);
            p.Path(
                fmt::format("M{} {} Q{} {} {} {} L{} {} Q{} {} {} {} Z", Num(c - topHalf * 0.7),
                            Num(top + 10), Num(c), Num(top), Num(c + topHalf * 0.7), Num(top + 10),
                            Num(c + bottomHalf * 0.6), Num(top + bh * 0.62), Num(c),
                            Num(top + bh * 0.78), Num(c - bottomHalf * 0.6), Num(top + bh * 0.62)),
                plate, true);
            for (int s : {-1, 1})
                p.Ellipse(c + s * topHalf * 0.46, top + 18, 3.5, 3.5, l.trim.str(), false);
            p.Stroke(
                fmt::format("M{} {} L{} {}", Num(c), Num(top + 10), Num(c), Num(top + bh * 0.7)),
                Darken(l.cloth, 25).str(), 3);
            break;
        }
        case Dress::Robe:
            // A royal robe with a golden hem down the front.
            p.Stroke(fmt::format("M{} {} L{} {}", Num(c + 6), Num(top + 4), Num(c + 10),
                                 Num(bottom - 2)),
                     l.trim.str(), 12);
            p.Stroke(fmt::format("M{} {} Q{} {} {} {}", Num(c - topHalf), Num(top + 14), Num(c),
                                 Num(top + 30), Num(c + topHalf), Num(top + 14)),
                     "#f6f0e6", 12);
            break;
        case Dress::Rock:
            p.Stroke(fmt::format("M{} {} L{} {} L{} {} M{} {} L{} {}", Num(c - topHalf * 0.5),
                                 Num(top + 14), Num(c - 4), Num(top + bh * 0.4), Num(c - 20),
                                 Num(top + bh * 0.7), Num(c + topHalf * 0.4), Num(top + 20),
                                 Num(c + 14), Num(top + bh * 0.5)),
                     l.trim.str(), 4);
            break;
    }
    // Belt and buckle.
    const double beltY = bottom - bh * 0.24;
    // Drawn after the dress so that straps and hems pass under it. It spans the hips plus 1 unit
    // on each side, which follows the narrow waist of a boss as well as the wide one of a creep.
    p.Rect(c - bottomHalf - 1, beltY, 2 * bottomHalf + 2, creep ? 9 : 16, 4,
           Darken(l.clothShade, 30).str(), true);
    // The buckle is shifted to the facing side, which gives the flat torso a slight turn.
    p.Rect(c + bottomHalf * 0.2, beltY - 2, creep ? 12 : 20, creep ? 13 : 20, 3, l.trim.str(),
           true);
    // The body bone is the hip: the middle of the bottom edge.
    return MakeArt(d, w, h, c, bottom - 2);
}

Art ArmArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double lw = A(b.limb), len = A(b.arm);
    const bool plated = l.dress == Dress::Plate || l.dress == Dress::Rock;
    // Room beside the arm. Shoulder pads spread over the whole picture's width, so they need 0.7
    // of the limb's thickness on each side; a bare arm needs only space for its outline.
    const double pad = plated ? lw * 0.7 : 4;
    const double w = lw + 2 * pad, h = len + lw + 8;
    const double c = w / 2, top = 4 + (plated ? 0 : 0);
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const std::string skin = SkinFill(d, l);
    // The shoulder anchor is 0.3 of the thickness below the top, so the wrist lies at len + 0.3 *
    // lw and the arm runs 0.1 * lw past it. The hand is drawn over that end, and no gap opens when
    // the joint bends.
    p.Rect(c - lw / 2, top, lw, len + lw * 0.4, lw / 2, skin);
    // A bracer above the wrist.
    if (f == Fighter::Boss)
        p.Rect(c - lw / 2 - 2, top + len * 0.62, lw + 4, lw * 0.46, 4, Darken(l.trim, 10).str(),
               true);
    // Comes after the skin so that pad or sleeve covers the top of the arm. Without plates a short
    // cloth sleeve is drawn, 1 unit wider than the arm on each side.
    if (plated)
        p.Path(fmt::format("M{} {} Q{} {} {} {} Q{} {} {} {} Z", Num(2), Num(top + lw * 0.9),
                           Num(2), Num(top - 2), Num(c), Num(top - 2), Num(w - 2), Num(top - 2),
                           Num(w - 2), Num(top + lw * 0.9)),
               Grad(d, "pad", Lighten(l.cloth, 40), l.cloth));
    else
        p.Rect(c - lw / 2 - 1, top, lw + 2, lw * 0.7, lw / 3, l.cloth.str(), true);
    // The arm bone is the shoulder, near the top of the sleeve.
    return MakeArt(d, w, h, c, top + lw * 0.3);
}

Art HandArt(Fighter f, const Look& l) {
    // The square canvas leaves 4 units around the fist for its outline. The anchor is the centre,
    // which is also where the weapon bone sits, so the fist stays on the grip at whatever angle
    // the weapon has.
    const double r = A(BuildOf(f).hand);
    const double w = 2 * r + 8;
    SvgDoc d(w, w);
    Pen p{d, l.line.str()};
    p.Ellipse(w / 2, w / 2, r, r * 0.92, SkinFill(d, l));
    p.Stroke(
        fmt::format("M{} {} Q{} {} {} {}", Num(w / 2 + r * 0.1), Num(w / 2 - r * 0.5),
                    Num(w / 2 + r * 0.6), Num(w / 2), Num(w / 2 + r * 0.1), Num(w / 2 + r * 0.5)),
        l.bodyShade.str(), 2.5);
    return MakeArt(d, w, w, w / 2, w / 2);
}

Art LegArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double lw = A(b.limb) * 1.1, len = A(b.leg);
    const double w = lw + 8, h = len + lw * 0.5 + 6;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const std::string fill = l.dress == Dress::Rock
                                 ? SkinFill(d, l)
                                 : Grad(d, "pants", Darken(l.cloth, 10), Darken(l.clothShade, 20));
    // Runs 0.2 of its thickness past the ankle, which lies len below the anchor. The foot slot
    // follows the leg slot for each side, so the boot covers the overlap.
    p.Rect(4, 3, lw, len + lw * 0.4, lw * 0.45, fill);
    // A knee pad halfway down, moved 2 units to the facing side.
    if (f == Fighter::Boss)
        p.Ellipse(w / 2 + 2, 3 + len * 0.5, lw * 0.42, lw * 0.32, Darken(l.trim, 15).str());
    return MakeArt(d, w, h, w / 2, 3 + lw * 0.2);
}

Art FootArt(Fighter f, const Look& l) {
    const Build& b = BuildOf(f);
    const double fl = A(b.footL), fh = A(b.footH);
    // The anchor will be 28% of the boot's length from the heel and 2 units below its top edge.
    // Most of the boot therefore lies ahead of the ankle, and rotating the foot bone lifts heel or
    // toe around that point.
    const double w = fl + 10, h = fh + 8;
    SvgDoc d(w, h);
    Pen p{d, l.line.str()};
    const Rgb boot = l.dress == Dress::Rock ? l.body : Darken(l.clothShade, 40);
    const std::string fill = Grad(d, "boot", Lighten(boot, 20), boot);
    // Toe forward (+x), heel under the ankle.
    p.Path(fmt::format("M{} {} L{} {} Q{} {} {} {} L{} {} L{} {} Z", Num(4), Num(4), Num(fl * 0.5),
                       Num(4), Num(fl + 4), Num(fh * 0.35), Num(fl + 5), Num(fh + 2), Num(fl + 5),
                       Num(fh + 4), Num(4), Num(fh + 4)),
           fill);
    // The foot bone is the ankle: above the heel.
    return MakeArt(d, w, h, 4 + fl * 0.28, 6);
}

// A weapon, blade (or head) up, grip on the bone.
Art WeaponArt(Fighter f, const Look& l) {
    const double len = A(BuildOf(f).weapon);
    // One unit of the grid becomes k art units, so creep and boss weapons share the same drawings
    // at 0.5 and 0.96 world units long.
    const double k = len / 100;  // drawn on a 40 x 100 grid
    const double w = 40 * k + 8, h = len + 8;
    SvgDoc d(w, h);
    // The group shifts by the margin and scales what follows, outlines included. Coordinates up to
    // the closing tag are grid units, while the canvas and the anchor are in art units.
    d.Add(fmt::format("<g transform=\"translate(4 4) scale({})\">", Num(k)));
    Pen p{d, l.line.str()};
    const Rgb iron = Rgb::Hex("#b8c2d0"), wood = Rgb::Hex("#7a4a24"), dark = Rgb::Hex("#3a3440");
    // Makes a blade gradient from light to dark across the width. A weapon with two metal parts
    // must give them separate ids, as the axe does with "blade" and "back".
    auto steel = [&](const char* id, Rgb c) {
        d.Def(HGradient(id, Lighten(c, 40), Darken(c, 25)));
        return std::string("url(#") + id + ")";
    };
    // A handle 6 wide and centred on x 20, the grid's middle. The span has to include y 84, where
    // the fist holds it, and in the cases below it does: the dagger's runs from 70 to 94, the
    // great sword's from 76 to 98.
    auto grip = [&](double from, double to, Rgb c) {
        p.Rect(17, from, 6, to - from, 2.5, c.str(), true);
    };
    // In each case the grip is drawn first, so that blade, head or guard covers its upper end.
    switch (l.weapon) {
        case Weapon::Dagger:
            grip(70, 94, wood);
            p.Path("M15 70 L15 24 L20 8 L25 24 L25 70 Z", steel("blade", iron), true);
            p.Rect(9, 66, 22, 6, 3, dark.str(), true);
            break;
        case Weapon::Cleaver:
            grip(68, 94, dark);
            p.Path("M14 68 L14 14 L34 10 Q38 40 30 68 Z", steel("blade", Rgb::Hex("#a8a8b4")),
                   true);
            p.Stroke("M30 16 Q33 40 28 62", "#f0f0f8", 2);
            break;
        case Weapon::Spear:
            grip(20, 98, wood);
            p.Path("M20 2 L27 20 L20 28 L13 20 Z", steel("blade", iron), true);
            p.Stroke("M14 30 Q20 26 26 30", "#d83a2a", 4);
            break;
        case Weapon::Sickle:
            grip(56, 96, Rgb::Hex("#2a2036"));
            p.Path("M20 58 L20 20 Q20 4 36 6 Q26 12 26 24 L26 58 Z", steel("blade", l.trim), true);
            break;
        case Weapon::Axe:
            grip(14, 98, wood);
            p.Path("M22 10 Q40 6 40 24 Q40 44 22 40 Z", steel("blade", iron), true);
            p.Path("M18 14 Q2 18 2 26 Q2 34 18 36 Z", steel("back", Rgb::Hex("#8a94a4")), true);
            break;
        case Weapon::Hammer:
            grip(26, 98, wood);
            p.Rect(2, 6, 36, 24, 4, steel("head", Rgb::Hex("#8a94a4")));
            p.Rect(6, 12, 28, 4, 2, "#5a6474", true);
            break;
        case Weapon::GreatSword:
            grip(76, 98, dark);
            p.Path("M14 76 L14 14 L20 0 L26 14 L26 76 Z", steel("blade", Lighten(l.cloth, 40)),
                   true);
            p.Stroke("M20 10 L20 72", Lighten(l.eye, 30).str(), 2.5);
            p.Rect(4, 72, 32, 7, 3, l.trim.str(), true);
            break;
        case Weapon::IceClub:
            grip(58, 98, Rgb::Hex("#5a4a3a"));
            p.Path("M12 60 L6 30 L12 8 L20 2 L30 10 L34 32 L28 60 Z",
                   steel("blade", Rgb::Hex("#a8e4ff")), true);
            p.Stroke("M14 20 L22 44 M26 16 L22 30", "#ffffff", 2);
            break;
        case Weapon::Mace:
            grip(34, 98, Rgb::Hex("#6a4a20"));
            // Six flanges, 60 degrees apart and 24 wide, radiate from (20, 18). At angle 0 the
            // outer corners are at x 20 - 4.16 and 20 + 4.16, 19.56 above the centre. The ball of
            // radius 13 drawn next hides where they meet, leaving about 7 units of each showing.
            for (double a : {0.0, 60.0, 120.0, 180.0, 240.0, 300.0})
                p.Path(fmt::format("M20 18 L{} {} L{} {} Z",
                                   Num(20 + 20 * std::sin((a - 12) * 3.14159 / 180)),
                                   Num(18 - 20 * std::cos((a - 12) * 3.14159 / 180)),
                                   Num(20 + 20 * std::sin((a + 12) * 3.14159 / 180)),
                                   Num(18 - 20 * std::cos((a + 12) * 3.14159 / 180))),
                       l.trim.str(), true);
            p.Ellipse(20, 18, 13, 13, steel("head", Rgb::Hex("#ffcc3a")));
            break;
        case Weapon::RockMaul:
            grip(32, 98, Rgb::Hex("#4a3a34"));
            p.Path("M2 12 L10 2 L32 4 L38 16 L34 32 L8 34 Z", steel("head", l.body), true);
            p.Stroke("M10 12 L20 18 L16 28 M26 8 L28 20", l.trim.str(), 3);
            break;
    }
    // Has to come after the last shape: until here the group opened above is still unclosed and
    // the SVG would not parse.
    d.Add("</g>");
    // The grip's middle, near the bottom.
    return MakeArt(d, w, h, w / 2, 4 + 84 * k);
}

// ---------------------------------------------------------------------------------------------
// The rig.

struct BoneDef {
    std::string name, parent;
    // Offsets are in world units in the parent's frame with y upwards, and the rotation is in
    // degrees. These values are the set-up pose to which the animations add.
    double x, y, rotation;
};

std::vector<BoneDef> Bones(Fighter f) {
    const Build& b = BuildOf(f);
    const double shoulder = b.shoulderY;
    // Parents stand before their children, and the same order is passed on to the animations.
    // Joints sit where the pictures end: a hand is b.arm below its shoulder and a foot b.leg below
    // its hip. The front shoulder is closer in than the back one, for a creep 0.088 against 0.11,
    // which turns the chest slightly.
    return {
        {"root", "", 0, 0, 0},
        {"hip", "root", 0, b.leg + b.sole, 0},
        {"body", "hip", 0, 0, 0},
        {"head", "body", 0, b.bodyH - b.neck, 0},
        {"gear", "head", 0, b.headH, 0},
        {"arm_back", "body", -b.shoulderX, shoulder, -8},
        {"hand_back", "arm_back", 0, -b.arm, 0},
        {"arm_front", "body", b.shoulderX * 0.8, shoulder, 10},
        {"hand_front", "arm_front", 0, -b.arm, 0},
        // The weapon points forward and a little up from a hanging arm.
        {"weapon", "hand_front", 0, 0, -80},
        {"leg_back", "hip", -b.hipX, 0, 0},
        {"foot_back", "leg_back", 0, -b.leg, 0},
        {"leg_front", "hip", b.hipX, 0, 0},
        {"foot_front", "leg_front", 0, -b.leg, 0},
    };
}

struct SlotDef {
    const char* name;
    const char* bone;
    const char* attachment;
    // Tint for the slot, or an empty string for none. It must not be null, as FighterSkeleton
    // reads its first character.
    const char* color;
};

const std::vector<SlotDef>& Slots() {
    // Listed from back to front. The weapon comes before the front arm and hand so that the fist
    // closes over the grip, and the gear comes after the face so that a helm can cover it. The far
    // arm and leg, tinted darker, lie behind the body.
    static const std::vector<SlotDef> slots = {
        {"arm_back", "arm_back", "arm", kFarSide},
        {"hand_back", "hand_back", "hand", kFarSide},
        {"leg_back", "leg_back", "leg", kFarSide},
        {"foot_back", "foot_back", "foot", kFarSide},
        {"leg_front", "leg_front", "leg", ""},
        {"foot_front", "foot_front", "foot", ""},
        {"body", "body", "body", ""},
        {"head", "head", "head", ""},
        {"eyes", "head", "eyes", ""},
        {"mouth", "head", "mouth", ""},
        {"gear", "gear", "gear", ""},
        {"weapon", "weapon", "weapon", ""},
        {"arm_front", "arm_front", "arm", ""},
        {"hand_front", "hand_front", "hand", ""},
    };
    return slots;
}

// Draws one look and returns its attachments as slot, then attachment name, then data. The outer
// keys must be names from Slots(), and the inner ones are what those slots and the Show tracks in
// the animations refer to.
Json SkinJson(Fighter f, const Look& l, AttachmentBuilder& b) {
    const Build& build = BuildOf(f);
    const std::string dir = fmt::format("art/characters/{}/{}/", FighterName(f),
                                        f == Fighter::Creep ? "c" + l.skin.substr(1) : l.skin);
    // Face parts sit on the head bone (the chin): eyes a little above the middle, the mouth
    // low, both towards the front.
    const double faceX = build.headW * 0.14;
    Json s;
    s["comment"] = l.title;
    // Each limb picture is drawn once and serves both sides under the same path. Near and far
    // limbs differ only by the slot's tint.
    const Art arm = ArmArt(f, l), hand = HandArt(f, l), leg = LegArt(f, l), foot = FootArt(f, l);
    for (const char* side : {"back", "front"}) {
        s[std::string("arm_") + side]["arm"] = b.Attach(dir + "arm", arm);
        s[std::string("hand_") + side]["hand"] = b.Attach(dir + "hand", hand);
    }
    for (const char* side : {"back", "front"}) {
        s[std::string("leg_") + side]["leg"] = b.Attach(dir + "leg", leg);
        s[std::string("foot_") + side]["foot"] = b.Attach(dir + "foot", foot);
    }
    s["body"]["body"] = b.Attach(dir + "body", BodyArt(f, l));
    s["head"]["head"] = b.Attach(dir + "head", HeadArt(f, l));
    // For a creep this is 0.07 forward of the chin and 0.42 * 0.52 = 0.218 above it.
    // FighterSkeleton repeats the same two factors for the knocked-out eyes, so both places have
    // to change together.
    s["eyes"]["eyes"] = b.Attach(dir + "eyes", EyesArt(f, l, false), faceX, build.headH * 0.52);
    s["mouth"]["mouth"] = b.Attach(dir + "mouth", MouthArt(f, l, false), faceX, build.headH * 0.2);
    s["mouth"]["mouth_open"] =
        b.Attach(dir + "mouth_open", MouthArt(f, l, true), faceX, build.headH * 0.2);
    // A look with plain ears gets no gear entry, although the gear slot names that attachment for
    // the whole rig.
    if (auto gear = GearArt(f, l)) s["gear"]["gear"] = b.Attach(dir + "gear", *gear);
    s["weapon"]["weapon"] = b.Attach(dir + "weapon", WeaponArt(f, l));
    return s;
}

// ---------------------------------------------------------------------------------------------
// Animations (offsets from the set-up pose, as for the characters).

Animation Idle(Fighter f) {
    // The breath runs from rest to its deepest point at half time and back. First and last keys
    // are equal, so the loop has no jump. The arm values of 40 and -16 are the fighter's ready
    // stance, from which the attacks, the jump and the fall start.
    const bool boss = f == Fighter::Boss;
    Animation a = Make("idle", boss ? 1.2 : 1.0);
    const double d = a.duration, m = d / 2;
    T(a, "hip", {{0, 0, 0}, {m, 0, boss ? -0.02 : -0.012}, {d, 0, 0}});
    S(a, "body", {{0, 1, 1}, {m, 1.02, boss ? 1.03 : 1.02}, {d, 1, 1}});
    R(a, "head", {{0, 0}, {m, boss ? 2.0 : -3.0}, {d, 0}});
    // With the set-up angles of 10 for the arm and -80 for the weapon, 40 here tilts the blade 10
    // + 40 - 80 = -30 degrees, so it points up and 30 degrees forward.
    R(a, "arm_front", {{0, 40}, {m, 48}, {d, 40}});
    R(a, "arm_back", {{0, -16}, {m, -10}, {d, -16}});
    return a;
}

Animation RunSword() {
    Animation a = Make("run_sword", 0.4);
    // The legs mirror each other, and the feet below use the same values half a cycle, 0.2 s,
    // apart. The empty last argument asks for linear keys, which keeps the legs swinging at an
    // even speed.
    R(a, "leg_front", {{0, 34}, {0.1, 0}, {0.2, -34}, {0.3, 0}, {0.4, 34}}, "");
    R(a, "leg_back", {{0, -34}, {0.1, 0}, {0.2, 34}, {0.3, 0}, {0.4, -34}}, "");
    R(a, "foot_front", {{0, -24}, {0.1, 0}, {0.2, 22}, {0.3, 12}, {0.4, -24}});
    R(a, "foot_back", {{0, 22}, {0.1, 12}, {0.2, -24}, {0.3, 0}, {0.4, 22}});
    // The hip dips twice per cycle, when the legs are spread, and rises as they pass. A creep's
    // leg of 0.20 at 34 degrees reaches 0.034 less far down, close to the 0.038 between the two
    // hip heights, which keeps the feet near the ground.
    T(a, "hip",
      {{0, 0, -0.012}, {0.1, 0, 0.026}, {0.2, 0, -0.012}, {0.3, 0, 0.026}, {0.4, 0, -0.012}});
    R(a, "body", {{0, -10}, {0.1, -12}, {0.2, -10}, {0.3, -12}, {0.4, -10}});
    Hold(a, "head", 6);
    R(a, "arm_front", {{0, 66}, {0.1, 74}, {0.2, 66}, {0.3, 74}, {0.4, 66}});
    // Swings against the leg of the same side: 40 forward while the back leg is at -34. The front
    // arm hardly moves, as it carries the weapon.
    R(a, "arm_back", {{0, 40}, {0.2, -40}, {0.4, 40}});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

Animation Chop(const std::string& name, double d, double hit, double lunge) {
    Animation a = Make(name, d);
    // The wind-up peaks at 60% of the time to the hit, leaving the remaining 40% for the stroke
    // itself. For the creep's attack, with its hit at 0.25 s, that is 0.15 s.
    const double up = hit * 0.6;
    // At the top the arm stands at 10 + 172 with the body leaning back another 10, a little past
    // straight up. The fourth key carries the swing on after the hit; its time must stay before d,
    // so hit has to be below 0.8 * d.
    R(a, "arm_front", {{0, 40}, {up, 172}, {hit, 16}, {hit + d * 0.2, 2}, {d, 40}});
    R(a, "arm_back", {{0, -16}, {up, -50}, {hit, 24}, {d, -16}});
    R(a, "body", {{0, 0}, {up, 10}, {hit, -14}, {d, 0}});
    // The body first draws back by 0.4 of the lunge, then steps forward and sinks. With a lunge of
    // 0.05 that is -0.02, then 0.05 forward and 0.03 down.
    T(a, "hip",
      {{0, 0, 0}, {up, -lunge * 0.4, lunge * 0.2}, {hit, lunge, -lunge * 0.6}, {d, 0, 0}});
    R(a, "leg_front", {{0, 0}, {hit, 24}, {d, 0}});
    R(a, "leg_back", {{0, 0}, {hit, -18}, {d, 0}});
    // The event shares its time variable with the stroke's keys, so moving the hit moves the
    // picture and the signal together.
    a.events.push_back({hit, "hit"});
    Show(a, "mouth", {{0, "mouth"}, {up, "mouth_open"}});
    return a;
}

Animation Thrust(const std::string& name, double d, double lunge) {
    Animation a = Make(name, d);
    const double hit = d * 0.5;
    R(a, "arm_front", {{0, 40}, {d * 0.3, 30}, {hit, 86}, {d * 0.76, 86}, {d, 40}});
    // Turns the weapon as the arm comes up, so that it points ahead. At the hit the arm is at 10 +
    // 86 and the weapon at -80 - 96, which with the body's -16 makes -96: 6 degrees below level.
    // Changing one of the three angles means adjusting the others.
    R(a, "weapon", {{0, 0}, {d * 0.3, -10}, {hit, -96}, {d * 0.76, -96}, {d, 0}});
    R(a, "arm_back", {{0, -16}, {d * 0.3, -4}, {hit, -60}, {d, -16}});
    // The lunge is held from the hit to 76% of the duration, with equal keys at both times in the
    // arm, weapon, body and front leg tracks too, so that the stretched pose can be read before
    // the fighter steps back.
    T(a, "hip",
      {{0, 0, 0},
       {d * 0.3, -lunge * 0.4, 0},
       {hit, lunge, -lunge * 0.4},
       {d * 0.76, lunge, -lunge * 0.4},
       {d, 0, 0}});
    R(a, "body", {{0, 0}, {d * 0.3, 6}, {hit, -16}, {d * 0.76, -16}, {d, 0}});
    R(a, "leg_front", {{0, 0}, {hit, 32}, {d * 0.76, 32}, {d, 0}});
    R(a, "leg_back", {{0, 0}, {hit, -26}, {d * 0.76, -26}, {d, 0}});
    a.events.push_back({hit, "hit"});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// The boss's round sweep: the weapon goes all the way round once.
Animation Sweep(double d) {
    Animation a = Make("attack_2", d);
    R(a, "arm_front", {{0, 40}, {d * 0.3, 130}, {d * 0.55, 70}, {d * 0.75, 20}, {d, 40}});
    // Ends at -360 and not at 0: both look alike, but a last key of 0 would spin the weapon back.
    // Linear keys keep the turn even, at 0.8 s long 220 degrees in 0.20 s and then 180 in 0.16 s,
    // about 1100 degrees a second in both parts.
    R(a, "weapon", {{0, 0}, {d * 0.3, 40}, {d * 0.55, -180}, {d * 0.75, -360}, {d, -360}}, "");
    R(a, "body", {{0, 0}, {d * 0.3, 12}, {d * 0.55, -12}, {d, 0}});
    T(a, "hip", {{0, 0, 0}, {d * 0.55, 0.08, -0.03}, {d, 0, 0}});
    R(a, "arm_back", {{0, -16}, {d * 0.3, -70}, {d * 0.6, 20}, {d, -16}});
    a.events.push_back({d * 0.55, "hit"});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// Two chops in a row.
Animation DoubleChop(double d) {
    Animation a = Make("attack_3", d);
    // The second wind-up begins straight from the first blow and goes less high, 150 against 160,
    // then cuts lower, to 6 instead of 14. With d = 0.9 the blows land at 0.27 s and 0.52 s.
    R(a, "arm_front",
      {{0, 40}, {d * 0.17, 160}, {d * 0.3, 14}, {d * 0.45, 150}, {d * 0.58, 6}, {d, 40}});
    R(a, "arm_back", {{0, -16}, {d * 0.3, 20}, {d * 0.45, -40}, {d * 0.58, 24}, {d, -16}});
    R(a, "body", {{0, 0}, {d * 0.17, 8}, {d * 0.3, -12}, {d * 0.45, 8}, {d * 0.58, -14}, {d, 0}});
    T(a, "hip",
      {{0, 0, 0},
       {d * 0.3, 0.05, -0.04},
       {d * 0.45, 0.02, 0.01},
       {d * 0.58, 0.08, -0.05},
       {d, 0, 0}});
    // One event per blow, at the times of the two low arm keys, so a listener gets two hits from
    // this one animation.
    a.events.push_back({d * 0.3, "hit"});
    a.events.push_back({d * 0.58, "hit"});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// The boss crouches, springs with its weapon raised and lands crouching again.
Animation Jump() {
    Animation a = Make("jump", 0.5);
    // Only the crouch and the stretch are animated here: the hip moves from 0.06 below rest to
    // 0.04 above it. First and last poses are equal in the tracks below as well.
    T(a, "hip", {{0, 0, -0.06}, {0.25, 0, 0.04}, {0.5, 0, -0.06}});
    R(a, "leg_front", {{0, 12}, {0.25, 52}, {0.5, 12}});
    R(a, "leg_back", {{0, -12}, {0.25, 30}, {0.5, -12}});
    R(a, "foot_front", {{0, -12}, {0.25, -30}, {0.5, -12}});
    R(a, "foot_back", {{0, 12}, {0.25, -20}, {0.5, 12}});
    R(a, "arm_front", {{0, 40}, {0.25, 150}, {0.5, 40}});
    R(a, "arm_back", {{0, -16}, {0.25, -130}, {0.5, -16}});
    R(a, "body", {{0, -8}, {0.25, 6}, {0.5, -8}});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// Knocked over backwards, played once; it ends lying down.
Animation Lose(Fighter f) {
    const bool boss = f == Fighter::Boss;
    // The hip's height above the ground, 0.28 for the creep and 0.52 for the boss, so one set of
    // factors lays both down.
    const double d = boss ? 1.0 : 0.8, drop = BuildOf(f).leg + BuildOf(f).sole;
    Animation a = Make("lose", d);
    // Turning the hip takes the whole body with it. It overshoots to 84 degrees at 80% of the time
    // and settles back to 80, which reads as a small bounce.
    R(a, "hip", {{0, 0}, {d * 0.35, 40}, {d * 0.8, 84}, {d, 80}});
    // The hip ends at 0.4 of its standing height, 0.112 for a creep and 0.208 for a boss, since
    // the body lying on its back still has thickness below the joint. The last key is not the rest
    // pose, so looping this would make the fighter snap upright.
    T(a, "hip",
      {{0, 0, 0},
       {d * 0.35, -0.05, -drop * 0.2},
       {d * 0.8, -drop * 0.5, -drop * 0.62},
       {d, -drop * 0.5, -drop * 0.6}});
    R(a, "arm_front", {{0, 40}, {d * 0.35, 150}, {d, 120}});
    R(a, "arm_back", {{0, -16}, {d * 0.35, -130}, {d, -100}});
    R(a, "leg_front", {{0, 0}, {d * 0.35, 36}, {d, 18}});
    R(a, "leg_back", {{0, 0}, {d * 0.35, 20}, {d, 8}});
    R(a, "head", {{0, 0}, {d * 0.35, 14}, {d, 6}});
    // This attachment is not in the individual skins; FighterSkeleton puts it in the default one.
    Show(a, "eyes", {{0, "eyes_cross"}});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

std::vector<Animation> Animations(Fighter f) {
    // The names here have to match FighterStates, which is a separate list and is not derived from
    // this one. Both use the same order now; a new animation belongs in both.
    if (f == Fighter::Creep)
        return {Idle(f), RunSword(), Chop("attack", 0.5, 0.25, 0.05), Thrust("attack_2", 0.5, 0.08),
                Lose(f)};
    return {Idle(f),    Jump(),          Chop("attack_1", 0.8, 0.42, 0.08),
            Sweep(0.8), DoubleChop(0.9), Lose(f)};
}

}  // namespace

const char* FighterName(Fighter f) {
    return f == Fighter::Creep ? "creep" : "boss";
}

std::vector<std::string> FighterSkins(Fighter f) {
    std::vector<std::string> out;
    for (const Look& l : Looks(f)) out.push_back(l.skin);
    return out;
}

const std::vector<std::string>& FighterStates(Fighter f) {
    // Names without the fighter's prefix, as in Animation::name; FighterSkeleton adds it when
    // writing, so "idle" becomes "creep_idle".
    static const std::vector<std::string> creep = {"idle", "run_sword", "attack", "attack_2",
                                                   "lose"};
    static const std::vector<std::string> boss = {"idle",     "jump",     "attack_1",
                                                  "attack_2", "attack_3", "lose"};
    return f == Fighter::Creep ? creep : boss;
}

double FighterHeight(Fighter f) {
    return BuildOf(f).height;
}

GeneratedFile FighterSkeleton(Fighter f, std::vector<GeneratedFile>* files) {
    // One builder serves the default skin and the looks below, and it is given the caller's file
    // list. The skeleton itself is not added to that list here but returned.
    AttachmentBuilder b(files);
    const std::string who = FighterName(f);
    Json root;
    root["skeleton"] = who;
    root["comment"] =
        "Generated by tools/skingen (the looks in tools/skingen/Fighters.cpp); edit the "
        "generator, not this file.";
    root["height"] = FighterHeight(f);
    std::vector<std::string> boneOrder, slotOrder;
    Json bones = Json::array();
    for (const BoneDef& def : Bones(f)) {
        Json bone;
        bone["name"] = def.name;
        // The root has no parent, and values of zero are left out to keep the file short. A
        // creep's hip, for example, gets only a parent and y 0.28.
        if (!def.parent.empty()) bone["parent"] = def.parent;
        if (def.x != 0) bone["x"] = Round4(def.x);
        if (def.y != 0) bone["y"] = Round4(def.y);
        if (def.rotation != 0) bone["rotation"] = Round4(def.rotation);
        bones.push_back(std::move(bone));
        // The names are gathered in the order they are written, so AnimationJson works with
        // exactly the bones and slots of this file.
        boneOrder.push_back(def.name);
    }
    root["bones"] = std::move(bones);
    Json slots = Json::array();
    for (const SlotDef& def : Slots()) {
        Json slot;
        slot["name"] = def.name;
        slot["bone"] = def.bone;
        slot["attachment"] = def.attachment;
        if (*def.color) slot["color"] = def.color;
        slots.push_back(std::move(slot));
        slotOrder.emplace_back(def.name);
    }
    root["slots"] = std::move(slots);

    Json skins;
    // Knocked-out eyes look the same on everyone.
    const Look& first = Looks(f).front();
    skins["default"]["comment"] = "Pieces every skin shares: the knocked-out eyes.";
    skins["default"]["eyes"]["eyes_cross"] =
        b.Attach(fmt::format("art/characters/{}/eyes_cross", who), EyesArt(f, first, true),
                 BuildOf(f).headW * 0.14, BuildOf(f).headH * 0.52);
    // Runs after the default skin is in place; a look named "default" would overwrite it.
    for (const Look& l : Looks(f)) skins[l.skin] = SkinJson(f, l, b);
    root["skins"] = std::move(skins);

    Json animations;
    for (const Animation& a : Animations(f))
        animations[who + "_" + a.name] = AnimationJson(a, boneOrder, slotOrder);
    root["animations"] = std::move(animations);
    // The name carries no skin, as one file holds the fighter's whole set of looks:
    // skeletons/creep.skel.json or skeletons/boss.skel.json.
    return {"skeletons/" + who + ".skel.json", SkeletonText(root)};
}

}  // namespace ef::skingen
