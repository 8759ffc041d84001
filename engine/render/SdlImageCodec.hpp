#pragma once
// SdlImageCodec: decoding art files into Images and writing PNGs, through SDL_image
// (nanosvg for SVG, libpng for PNG). The only place that touches SDL_image.
#include <string>
#include <string_view>

#include "engine/core/Result.hpp"
#include "engine/render/Image.hpp"

namespace ef {

class SdlImageCodec {
  public:
    // Natural size of an SVG document in its own pixels (width/height attributes, else the
    // viewBox). Fails with a readable reason on malformed XML or a root that is not <svg>.
    static Result<Vec2> SvgSize(std::string_view svgText);
    // Rasterises an SVG document to width x height pixels.
    static Result<Image> RasteriseSvg(std::string_view svgText, int width, int height);
    // The document with its bounding-box gradient coordinates written as percentages (what
    // RasteriseSvg draws); the text unchanged when it has none or does not parse.
    static std::string NormaliseSvgGradients(std::string_view svgText);
    // Decodes PNG (or another raster format SDL_image reads) from memory.
    static Result<Image> DecodeRaster(std::string_view bytes);
    static Status SavePng(const Image& image, const std::string& path);
};

}  // namespace ef
