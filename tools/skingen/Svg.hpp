#pragma once
// Small helpers for writing SVG text that the engine's rasteriser (nanosvg) reads: numbers
// with a fixed number of decimals so the output is the same on every machine, colours as
// integers so mixing them never depends on rounding modes, and a document that always puts
// its <defs> first (nanosvg resolves gradient references only against earlier definitions).
//
// Coordinates of every part are in "art units": kArtUnitsPerWorldUnit per world unit, y down,
// origin at the top-left of the part's box, as SVG has them.
#include <string>
#include <string_view>

namespace ef::skingen {

constexpr double kArtUnitsPerWorldUnit = 200;
// The document's width/height attributes: the sprite library rasterises 100 of these per
// world unit at its default import settings, so a part's size in world units is its
// attribute size / 100.
constexpr double kPixelsPerWorldUnit = 100;

// One decimal, no trailing ".0", no "-0".
std::string Num(double v);

struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Hex(std::string_view hex);  // "#rrggbb"
    std::string str() const;               // "#rrggbb"
    bool operator==(const Rgb&) const = default;
};

// t in percent (0: a, 100: b).
Rgb Mix(Rgb a, Rgb b, int percent);
inline Rgb Darken(Rgb c, int percent) {
    return Mix(c, Rgb{0, 0, 0}, percent);
}
inline Rgb Lighten(Rgb c, int percent) {
    return Mix(c, Rgb{255, 255, 255}, percent);
}

// A vertical two- or three-stop gradient definition, top to bottom.
std::string VGradient(std::string_view id, Rgb top, Rgb bottom);
std::string VGradient3(std::string_view id, Rgb top, Rgb mid, Rgb bottom, double midAt = 0.5);
// Left to right.
std::string HGradient(std::string_view id, Rgb left, Rgb right);

class SvgDoc {
  public:
    // Size in art units.
    SvgDoc(double width, double height);
    void Def(std::string_view text);
    void Add(std::string_view text);
    bool empty() const { return body_.empty(); }
    std::string str() const;

  private:
    double width_, height_;
    std::string defs_, body_;
};

}  // namespace ef::skingen
