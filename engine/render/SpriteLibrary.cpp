#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/SdlImageCodec.hpp"
#include "engine/render/TextureAtlas.hpp"

namespace ef {
namespace {

constexpr int kAtlasPageSize = 2048;  // texture pixels
constexpr int kAtlasMaxImage = 512;   // larger images get their own texture

struct LibraryState {
    std::filesystem::path cachedRoot;  // the content root the cache was filled from
    float screenPixelsPerUnit = 72.0f;
    std::unordered_map<std::string, SpritePtr> cache;
    TextureAtlas atlas{"sprites", kAtlasPageSize, kAtlasMaxImage};
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

Result<std::string> ReadFile(const std::filesystem::path& path) {
    return ContentFile::Read(
        path, path.extension() == ".svg" ? ContentFile::kMaxSvgBytes : ContentFile::kMaxImageBytes);
}

std::string CacheKey(std::string_view name, const SpriteImport& im) {
    return fmt::format("{}|{}|{},{}|{},{},{},{}|{}", name, im.pixelsPerUnit, im.pivot.x, im.pivot.y,
                       im.border.left, im.border.bottom, im.border.right, im.border.top,
                       im.rasterScale);
}

SpritePtr MakeSprite(std::string name, Image image, Vec2 sourceSize, const SpriteImport& im) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->sourceSize = sourceSize;
    sprite->pixelsPerUnit = im.pixelsPerUnit > 0 ? im.pixelsPerUnit : 100;
    sprite->pivot = im.pivot;
    sprite->border = im.border;
    if (auto slot = State().atlas.Add(image)) {
        sprite->texture = slot->texture;
        sprite->textureRect = slot->rect;
    } else {
        sprite->textureRect = {0, 0, float(image.width), float(image.height)};
        sprite->texture = std::make_shared<Texture>(std::move(image), sprite->name);
    }
    return sprite;
}

Result<SpritePtr> Decode(const std::filesystem::path& path, const std::string& name,
                         const SpriteImport& im) {
    auto bytes = ReadFile(path);
    if (!bytes) return Fail(bytes.error());
    if (path.extension() == ".svg") {
        auto size = SdlImageCodec::SvgSize(*bytes);
        if (!size) return Fail(size.error());
        const float scale = SpriteLibrary::RasterScaleFor(im);
        const double wd = std::max(1.0, std::round(double(size->x) * scale));
        const double hd = std::max(1.0, std::round(double(size->y) * scale));
        if (wd > SdlImageCodec::kMaxRasterSide || hd > SdlImageCodec::kMaxRasterSide ||
            wd * hd > SdlImageCodec::kMaxRasterPixels)
            return Fail(fmt::format(
                "drawn at {} x {} pixels, more than the {} pixels a side and "
                "{} in all that art may take",
                wd, hd, SdlImageCodec::kMaxRasterSide, SdlImageCodec::kMaxRasterPixels));
        const int w = int(wd);
        const int h = int(hd);
        auto image = SdlImageCodec::RasteriseSvg(*bytes, w, h);
        if (!image) return Fail(image.error());
        return MakeSprite(name, image.take(), *size, im);
    }
    auto image = SdlImageCodec::DecodeRaster(*bytes);
    if (!image) return Fail(image.error());
    const Vec2 size{float(image->width), float(image->height)};
    return MakeSprite(name, image.take(), size, im);
}

}  // namespace

void SpriteLibrary::SetContentRoot(std::string directory) {
    paths::SetContentRoot(std::move(directory));
}

std::string SpriteLibrary::ContentRoot() {
    return paths::ContentRoot().string();
}

// Sprites cached from one content folder are wrong for another (a --content switch).
static void DropCacheIfRootChanged() {
    if (State().cachedRoot != paths::ContentRoot()) {
        SpriteLibrary::ClearCache();
        State().cachedRoot = paths::ContentRoot();
    }
}

void SpriteLibrary::SetScreenPixelsPerUnit(float pixels) {
    if (pixels > 0) State().screenPixelsPerUnit = pixels;
}

float SpriteLibrary::ScreenPixelsPerUnit() {
    return State().screenPixelsPerUnit;
}

float SpriteLibrary::RasterScaleFor(const SpriteImport& import) {
    const float ppu = import.pixelsPerUnit > 0 ? import.pixelsPerUnit : 100;
    const float scale =
        import.rasterScale > 0 ? import.rasterScale : State().screenPixelsPerUnit / ppu;
    return std::clamp(scale, 0.125f, 8.0f);
}

Result<SpritePtr> SpriteLibrary::LoadFile(const std::string& path, const SpriteImport& import) {
    return Decode(path, std::filesystem::path(path).stem().string(), import);
}

void SpriteLibrary::Adopt(std::string_view name, SpritePtr sprite) {
    if (!sprite) return;
    DropCacheIfRootChanged();
    State().cache[CacheKey(name, {})] = std::move(sprite);
}

Result<SpritePtr> SpriteLibrary::TryLoad(std::string_view name, const SpriteImport& import) {
    DropCacheIfRootChanged();
    const std::string key = CacheKey(name, import);
    if (auto it = State().cache.find(key); it != State().cache.end() && !it->second->placeholder)
        return it->second;
    const std::filesystem::path root = paths::ContentRoot();
    Result<std::filesystem::path> inside = ContentFile::Resolve(root, root, name);
    if (!IsSafeName(name) || !inside)
        return Fail(
            "sprite name '" + std::string(name) +
            "' must be a relative path inside the content folder (no '..', no leading '/')");
    const std::filesystem::path base = std::filesystem::path(ContentRoot()) / std::string(name);
    std::filesystem::path file;
    if (base.has_extension()) {
        file = base;
    } else {
        for (const char* ext : {".svg", ".png"}) {
            std::filesystem::path candidate = base;
            candidate += ext;
            std::error_code ec;  // a name too long for the file system is just not there
            if (std::filesystem::exists(candidate, ec)) {
                file = candidate;
                break;
            }
        }
        if (file.empty()) return Fail("no file " + base.string() + ".svg or .png");
    }
    auto sprite = Decode(file, std::string(name), import);
    if (!sprite) return Fail(file.string() + ": " + sprite.error());
    State().cache[key] = *sprite;
    return sprite;
}

SpritePtr SpriteLibrary::Load(std::string_view name, const SpriteImport& import) {
    DropCacheIfRootChanged();
    const std::string key = CacheKey(name, import);
    if (auto it = State().cache.find(key); it != State().cache.end()) return it->second;
    auto sprite = TryLoad(name, import);
    if (sprite) return *sprite;
    log::Errorf("Sprite '{}' not loaded, showing a magenta placeholder: {}", name, sprite.error());
    State().cache[key] = Placeholder();
    return Placeholder();
}

SpritePtr SpriteLibrary::Placeholder() {
    static const SpritePtr placeholder = [] {
        auto s = Sprite::FromImage(Image(8, 8, {255, 0, 255, 255}), 8, {0.5f, 0.5f}, "placeholder");
        s->texture->linearFiltering = false;
        s->placeholder = true;
        return s;
    }();
    return placeholder;
}

void SpriteLibrary::ClearCache() {
    State().cache.clear();
    State().atlas.Clear();
}

}  // namespace ef
