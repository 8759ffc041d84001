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
    // What one piece of art may ask for, far beyond the shipped art (the largest, a background,
    // is 17 KB with a few hundred coordinates): a natural size of kMaxSvgSide pixels a side,
    // kMaxSvgElements elements nested at most kMaxSvgDepth deep, kMaxSvgNumbers numbers in all
    // its path data and point lists (a path of a million points would hang the rasteriser),
    // and a raster of kMaxRasterSide pixels a side and kMaxRasterPixels in all (64 MiB).
    static constexpr double kMaxSvgSide = 8192;
    static constexpr int kMaxSvgElements = 8192;
    static constexpr int kMaxSvgDepth = 64;
    static constexpr long kMaxSvgNumbers = 200000;
    static constexpr double kMaxRasterSide = 8192;
    static constexpr double kMaxRasterPixels = double(1 << 24);

    // Natural size of an SVG document in its own pixels (width/height attributes, else the
    // viewBox). Fails with a readable reason on malformed XML, a root that is not <svg>, a size
    // that is not a finite number from 1 to kMaxSvgSide, or a document beyond the limits above.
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
