/*
 * Decodes pictures and SVG text to RGBA pixels and writes PNGs through SDL_image, using pugixml to
 * inspect and rewrite SVG. SvgSize finds the document's size and enforces the limits on side,
 * elements, path numbers and depth. RasteriseSvg checks only the requested size, so a caller that
 * wants those limits applied calls SvgSize first. Both decoders end in FromSurface, which packs
 * rows without padding, the layout SavePng relies on.
 */
#include "engine/render/SdlImageCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace ef {
namespace {

void EnsureImageLibrary() {
    // The static's initialiser runs on the first call only, so each entry point can call this
    // freely.
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)once;
}

// "120", "120px", "120.5" -> 120.5; units other than px, and percentages, are not sizes.
float ParseLength(const char* text) {
    // Zero means "no usable size" and sends SvgSize to the viewBox. "100%" and "10mm" end here
    // too, since what follows the number is not "px".
    if (!text || !*text) return 0;
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text) return 0;
    if (*end != '\0' && std::strcmp(end, "px") != 0) return 0;
    return v;
}

// Takes ownership of the surface and frees it whether or not the conversion works.
Result<Image> FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return Fail(std::string("pixel conversion failed: ") + SDL_GetError());
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows, while Image holds exactly width * 4 bytes
    // per row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[size_t(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// A plain number ("1", "0.5", ".25"), with no unit and no percent sign.
bool IsPlainNumber(const char* text) {
    if (!text || !*text) return false;
    char* end = nullptr;
    std::strtod(text, &end);
    return end != text && *end == '\0';
}

// Numbers in SVG path data or a point list: each run of digits that a sign, a separator or a
// command letter starts ("M10-5.5 20" holds three).
long CountNumbers(const char* text) {
    long n = 0;
    bool inNumber = false;
    for (const char* c = text; *c; ++c) {
        // Counting e as part of a number keeps "1e5" as one, while "1e-5" counts as two because
        // the minus ends the run. The result serves as a budget, not as a parse.
        const bool part = (*c >= '0' && *c <= '9') || *c == '.' || *c == 'e' || *c == 'E';
        if (part && !inNumber) ++n;
        inNumber = part;
    }
    return n;
}

// Walks the document without recursion, so a deep one cannot overflow the stack here.
Status CheckSvgBudget(const pugi::xml_node& root) {
    int elements = 0;
    long numbers = 0;
    int depth = 0;
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element) {
            if (++elements > SdlImageCodec::kMaxSvgElements)
                return Fail(
                    fmt::format("SVG has more than {} elements", SdlImageCodec::kMaxSvgElements));
            // A missing attribute reads as an empty string in pugixml and adds nothing.
            for (const char* a : {"d", "points"})
                numbers += CountNumbers(node.attribute(a).value());
            if (numbers > SdlImageCodec::kMaxSvgNumbers)
                return Fail(fmt::format("SVG path data holds more than {} numbers",
                                        SdlImageCodec::kMaxSvgNumbers));
        }
        // Text nodes count as a level too: a root whose only child element holds text reaches
        // depth 2.
        if (node.first_child()) {
            if (++depth > SdlImageCodec::kMaxSvgDepth)
                return Fail(fmt::format("SVG elements nest deeper than {} levels",
                                        SdlImageCodec::kMaxSvgDepth));
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, giving back one level per step. Stopping at the
        // root keeps the walk from going on to the root's own siblings.
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return {};
}

// pugixml saves through a writer and may deliver the text in several chunks, so each is appended.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

Result<Vec2> SdlImageCodec::SvgSize(std::string_view svgText) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(svgText.data(), svgText.size());
    if (!parsed)
        return Fail("malformed SVG: " + std::string(parsed.description()) + " at byte " +
                    std::to_string(parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0)
        return Fail(std::string("not an SVG document: the root element is <") + root.name() + ">");
    float w = ParseLength(root.attribute("width").value());
    float h = ParseLength(root.attribute("height").value());
    // One unusable side replaces both: width 200 without a height and viewBox "0 0 24 24" give 24
    // x 24. The negated test also catches NaN.
    if (!(w > 0) || !(h > 0)) {
        float vx = 0, vy = 0, vw = 0, vh = 0;
        if (std::sscanf(root.attribute("viewBox").value(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &vx, &vy,
                        &vw, &vh) == 4) {
            w = vw;
            h = vh;
        }
    }
    if (w == 0 && h == 0)
        return Fail("SVG has no size: give the root width and height, or a viewBox");
    // Written as a negated range check so that NaN, which fails every comparison, is refused as
    // well.
    if (!(w >= 1 && w <= kMaxSvgSide && h >= 1 && h <= kMaxSvgSide))
        return Fail(
            fmt::format("SVG size {} x {} is not from 1 to {} pixels a side", w, h, kMaxSvgSide));
    if (Status s = CheckSvgBudget(root); !s) return Fail(s.error());
    return Vec2{w, h};
}

std::string SdlImageCodec::NormaliseSvgGradients(std::string_view svgText) {
    // SDL_image's rasteriser reads a unitless gradient coordinate in bounding-box units
    // (x2="1": the far edge) as one pixel, which flattens every such gradient to its last
    // colour; the same fraction written as a percentage is read as meant.
    // Most art has no gradient: no second parse for it.
    if (svgText.find("Gradient") == std::string_view::npos) return std::string(svgText);
    pugi::xml_document doc;
    // Text that does not parse is returned unchanged, leaving the rasteriser to report the error.
    // parse_declaration keeps the XML declaration for saving.
    if (!doc.load_buffer(svgText.data(), svgText.size(),
                         pugi::parse_default | pugi::parse_declaration))
        return std::string(svgText);
    bool changed = false;
    // local-name() also matches prefixed elements such as svg:linearGradient.
    for (pugi::xpath_node found :
         doc.select_nodes("//*[local-name()='linearGradient' or local-name()='radialGradient']")) {
        pugi::xml_node g = found.node();
        // A gradient without gradientUnits uses bounding-box units by the SVG standard.
        // Coordinates in userSpaceOnUse are real lengths, and scaling them would move the
        // gradient.
        if (std::strcmp(g.attribute("gradientUnits").as_string("objectBoundingBox"),
                        "userSpaceOnUse") == 0)
            continue;
        for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
            pugi::xml_attribute a = g.attribute(name);
            // Values that already carry a percent sign are skipped, so a second pass changes
            // nothing.
            if (!a || !IsPlainNumber(a.value())) continue;
            char percent[32];
            // "0.5" becomes "50%". %g keeps six significant digits, which fits the buffer for any
            // double.
            std::snprintf(percent, sizeof percent, "%g%%", std::strtod(a.value(), nullptr) * 100.0);
            a.set_value(percent);
            changed = true;
        }
    }
    if (!changed) return std::string(svgText);
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw);
    return writer.out;
}

Result<Image> SdlImageCodec::RasteriseSvg(std::string_view svgText, int width, int height) {
    EnsureImageLibrary();
    if (width <= 0 || height <= 0) return Fail("SVG raster size must be positive");
    // SDL_RWFromConstMem does not copy, so this string must stay alive until the stream is closed.
    const std::string normalised = NormaliseSvgGradients(svgText);
    SDL_RWops* rw = SDL_RWFromConstMem(normalised.data(), int(normalised.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    // The sized SVG loader leaves the stream open, unlike IMG_Load_RW in DecodeRaster, which
    // closes it because of its argument 1.
    if (rw) SDL_RWclose(rw);
    if (!surface) return Fail(std::string("SVG rasterisation failed: ") + IMG_GetError());
    return FromSurface(surface);
}

Result<Image> SdlImageCodec::DecodeRaster(std::string_view bytes) {
    EnsureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return Fail(std::string("image decoding failed: ") + IMG_GetError());
    return FromSurface(surface);
}

Status SdlImageCodec::SavePng(const Image& image, const std::string& path) {
    EnsureImageLibrary();
    if (image.empty()) return Fail("nothing to save: the image is empty");
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; it shows up when the PNG cannot be written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the image's pixels, hence the const_cast; saving only reads them, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(std::string("cannot wrap pixels: ") + SDL_GetError());
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return Fail("cannot write " + path + ": " + IMG_GetError());
    return {};
}

}  // namespace ef
