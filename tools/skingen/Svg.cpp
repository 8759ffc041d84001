/*
 * Turns numbers, colours and markup fragments into the text of one SVG document. Gradient helpers
 * return a definition as a string, which reaches the output only if the caller passes it to Def;
 * shapes go in through Add. Fragments are copied in as given, without escaping, and str() joins
 * the two buffers without changing them.
 */
#include "tools/skingen/Svg.hpp"

#include <cmath>
#include <cstdio>

namespace ef::skingen {

// Rounds to whole tenths first, halves away from zero, so -0.04 gives "0". The sign is written
// separately because integer division would lose it: -0.26 becomes -3 tenths, and -3 / 10 is 0.
std::string Num(double v) {
    long tenths = std::lround(v * 10);
    if (tenths == 0) return "0";
    const bool negative = tenths < 0;
    if (negative) tenths = -tenths;
    std::string out = negative ? "-" : "";
    out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out;
}

// Input that isn't '#' plus six characters gives black; a character that isn't a hex digit counts
// as 0.
Rgb Rgb::Hex(std::string_view hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    };
    Rgb c;
    if (hex.size() == 7 && hex[0] == '#') {
        c.r = digit(hex[1]) * 16 + digit(hex[2]);
        c.g = digit(hex[3]) * 16 + digit(hex[4]);
        c.b = digit(hex[5]) * 16 + digit(hex[6]);
    }
    return c;
}

std::string Rgb::str() const {
    char buf[8];
    // The masks keep each channel to two digits, so seven characters and the terminator fill buf
    // exactly. A channel outside 0 to 255 wraps rather than clamps: 256 prints as 00.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r & 255, g & 255, b & 255);
    return buf;
}

Rgb Mix(Rgb a, Rgb b, int percent) {
    auto m = [percent](int x, int y) {
        // Division truncates toward zero, so the 50 takes the sign of the difference to round to
        // nearest. At 50 percent, 0 to 255 gives 12800 / 100 = 128, and 255 to 0 gives 255 - 128 =
        // 127.
        return x + ((y - x) * percent + (y >= x ? 50 : -50)) / 100;
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

std::string VGradient(std::string_view id, Rgb top, Rgb bottom) {
    return "<linearGradient id=\"" + std::string(id) +
           "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + top.str() +
           "\"/><stop offset=\"1\" stop-color=\"" + bottom.str() + "\"/></linearGradient>";
}

// midAt is a fraction from 0 to 1 and passes through Num, so it lands on a tenth: 0.25 is written
// as 0.3.
std::string VGradient3(std::string_view id, Rgb top, Rgb mid, Rgb bottom, double midAt) {
    return "<linearGradient id=\"" + std::string(id) +
           "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + top.str() +
           "\"/><stop offset=\"" + Num(midAt) + "\" stop-color=\"" + mid.str() +
           "\"/><stop offset=\"1\" stop-color=\"" + bottom.str() + "\"/></linearGradient>";
}

std::string HGradient(std::string_view id, Rgb left, Rgb right) {
    return "<linearGradient id=\"" + std::string(id) +
           "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" stop-color=\"" + left.str() +
           "\"/><stop offset=\"1\" stop-color=\"" + right.str() + "\"/></linearGradient>";
}

SvgDoc::SvgDoc(double width, double height) : width_(width), height_(height) {}

// Definitions have their own buffer, so Def and Add may be called in any order.
void SvgDoc::Def(std::string_view text) {
    defs_ += "    ";
    defs_ += text;
    defs_ += "\n";
}

void SvgDoc::Add(std::string_view text) {
    body_ += "  ";
    body_ += text;
    body_ += "\n";
}

std::string SvgDoc::str() const {
    // The scale is 100 / 200 = 0.5: a part 200 art units wide gets width 100, while its viewBox
    // stays 200 so shapes keep art-unit coordinates.
    const double scale = kPixelsPerWorldUnit / kArtUnitsPerWorldUnit;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width_ * scale) +
                      "\" height=\"" + Num(height_ * scale) + "\" viewBox=\"0 0 " + Num(width_) +
                      " " + Num(height_) + "\">\n  <defs>\n";
    out += defs_;
    out += "  </defs>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

}  // namespace ef::skingen
