#include "engine/render/SdlImageCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

namespace ef {
namespace {

void EnsureImageLibrary() {
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)once;
}

// "120", "120px", "120.5" -> 120.5; units other than px, and percentages, are not sizes.
float ParseLength(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text) return 0;
    if (*end != '\0' && std::strcmp(end, "px") != 0) return 0;
    return v;
}

Result<Image> FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return Fail(std::string("pixel conversion failed: ") + SDL_GetError());
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[size_t(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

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
    if (w <= 0 || h <= 0) {
        float vx = 0, vy = 0, vw = 0, vh = 0;
        if (std::sscanf(root.attribute("viewBox").value(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &vx, &vy,
                        &vw, &vh) == 4) {
            w = vw;
            h = vh;
        }
    }
    if (w <= 0 || h <= 0)
        return Fail("SVG has no size: give the root width and height, or a viewBox");
    return Vec2{w, h};
}

Result<Image> SdlImageCodec::RasteriseSvg(std::string_view svgText, int width, int height) {
    EnsureImageLibrary();
    if (width <= 0 || height <= 0) return Fail("SVG raster size must be positive");
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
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
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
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
