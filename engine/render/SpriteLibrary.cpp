#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// Compares whole path components, so "a..b" passes while "a/../b" does not. Backslashes are
// refused anywhere in the name.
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

// The same name with other import settings is a separate sprite. rasterScale enters as requested,
// so 0 stays 0 and a later change of screen resolution still finds the sprite already cached.
std::string CacheKey(std::string_view name, const SpriteImport& im) {
    return fmt::format("{}|{}|{},{}|{},{},{},{}|{}", name, im.pixelsPerUnit, im.pivot.x, im.pivot.y,
                       im.border.left, im.border.bottom, im.border.right, im.border.top,
                       im.rasterScale);
}

// A file's pixels and natural size: the part of loading that touches no shared state, so that
// Preload may run it on several threads.
struct Decoded {
    Image image;
    Vec2 sourceSize;
};

Result<Decoded> DecodePixels(const std::filesystem::path& path, float scale) {
    auto bytes = ReadFile(path);
    if (!bytes) return Fail(bytes.error());
    if (path.extension() == ".svg") {
        auto size = SdlImageCodec::SvgSize(*bytes);
        if (!size) return Fail(size.error());
        const double wd = std::max(1.0, std::round(double(size->x) * scale));
        const double hd = std::max(1.0, std::round(double(size->y) * scale));
        if (wd > SdlImageCodec::kMaxRasterSide || hd > SdlImageCodec::kMaxRasterSide ||
            wd * hd > SdlImageCodec::kMaxRasterPixels)
            return Fail(fmt::format(
                "drawn at {} x {} pixels, more than the {} pixels a side and "
                "{} in all that art may take",
                wd, hd, SdlImageCodec::kMaxRasterSide, SdlImageCodec::kMaxRasterPixels));
        auto image = SdlImageCodec::RasteriseSvg(*bytes, int(wd), int(hd));
        if (!image) return Fail(image.error());
        return Decoded{image.take(), *size};
    }
    auto image = SdlImageCodec::DecodeRaster(*bytes);
    if (!image) return Fail(image.error());
    const Vec2 size{float(image->width), float(image->height)};
    return Decoded{image.take(), size};
}

// The art file a sprite's own texture was drawn from, drawn again at the same scale.
class ArtFileSource final : public TextureSource {
  public:
    ArtFileSource(std::filesystem::path file, float scale)
        : file_(std::move(file)), scale_(scale) {}
    Result<Image> Rebuild() const override {
        auto decoded = DecodePixels(file_, scale_);
        if (!decoded) return Fail(file_.string() + ": " + decoded.error());
        return std::move(decoded->image);
    }

  private:
    std::filesystem::path file_;
    float scale_;
};

// Small images go into the shared atlas; a large one gets a texture of its own, which lets go
// of its pixels once uploaded when `file` (drawn at `scale`) can make them again.
SpritePtr MakeSprite(std::string name, Image image, Vec2 sourceSize, const SpriteImport& im,
                     const std::filesystem::path* file = nullptr, float scale = 0) {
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
        if (file) sprite->texture->SetSource(std::make_unique<ArtFileSource>(*file, scale));
    }
    return sprite;
}

Result<SpritePtr> Decode(const std::filesystem::path& path, const std::string& name,
                         const SpriteImport& im) {
    const float scale = SpriteLibrary::RasterScaleFor(im);
    auto decoded = DecodePixels(path, scale);
    if (!decoded) return Fail(decoded.error());
    return MakeSprite(name, std::move(decoded->image), decoded->sourceSize, im, &path, scale);
}

// The file a sprite name stands for: the name as given when it has an extension, else the
// .svg, else the .png beside it.
Result<std::filesystem::path> FileFor(std::string_view name) {
    const std::filesystem::path root = paths::ContentRoot();
    Result<std::filesystem::path> inside = ContentFile::Resolve(root, root, name);
    if (!IsSafeName(name) || !inside)
        return Fail(
            "sprite name '" + std::string(name) +
            "' must be a relative path inside the content folder (no '..', no leading '/')");
    const std::filesystem::path base = root / std::string(name);
    if (base.has_extension()) return base;
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        std::error_code ec;  // a name too long for the file system is just not there
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return Fail("no file " + base.string() + ".svg or .png");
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
    // cachedRoot is updated only after the clearing, so entries from two roots never mix in the
    // cache.
    if (State().cachedRoot != paths::ContentRoot()) {
        SpriteLibrary::ClearCache();
        State().cachedRoot = paths::ContentRoot();
    }
}

void SpriteLibrary::SetScreenPixelsPerUnit(float pixels) {
    // Zero and negative values are ignored, which keeps the scale in RasterScaleFor positive.
    if (pixels > 0) State().screenPixelsPerUnit = pixels;
}

float SpriteLibrary::ScreenPixelsPerUnit() {
    return State().screenPixelsPerUnit;
}

float SpriteLibrary::RasterScaleFor(const SpriteImport& import) {
    const float ppu = import.pixelsPerUnit > 0 ? import.pixelsPerUnit : 100;
    const float scale =
        import.rasterScale > 0 ? import.rasterScale : State().screenPixelsPerUnit / ppu;
    // The clamp also applies to an explicit rasterScale: asking for 10 gives 8.
    return std::clamp(scale, 0.125f, 8.0f);
}

Result<SpritePtr> SpriteLibrary::LoadFile(const std::string& path, const SpriteImport& import) {
    // Goes past the name check and the sprite cache, so each call decodes the file again; the
    // sprite is named after the file without its extension.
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
    Result<std::filesystem::path> file = FileFor(name);
    if (!file) return Fail(file.error());
    auto sprite = Decode(*file, std::string(name), import);
    if (!sprite) return Fail(file->string() + ": " + sprite.error());
    State().cache[key] = *sprite;
    return sprite;
}

void SpriteLibrary::Preload(const std::vector<std::string>& names, const SpriteImport& import) {
    DropCacheIfRootChanged();
    struct Job {
        std::string name, key;
        std::filesystem::path file;
        std::optional<Result<Decoded>> decoded;
    };
    std::vector<Job> jobs;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        std::string key = CacheKey(name, import);
        if (State().cache.contains(key) || !seen.insert(key).second) continue;
        Result<std::filesystem::path> file = FileFor(name);
        if (!file) continue;  // Load reports it when the sprite is drawn
        jobs.push_back({name, std::move(key), file.take(), std::nullopt});
    }
    if (jobs.empty()) return;
    const float scale = RasterScaleFor(import);
    const size_t threads =
        std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Batches of two pictures a thread: all of them decoded at once would hold every picture's
    // pixels at the same time, where loading them one by one holds one.
    const size_t batch = 2 * threads;
    for (size_t first = 0; first < jobs.size(); first += batch) {
        const size_t end = std::min(jobs.size(), first + batch);
        std::atomic<size_t> next{first};
        auto work = [&] {
            for (size_t i; (i = next.fetch_add(1)) < end;)
                jobs[i].decoded.emplace(DecodePixels(jobs[i].file, scale));
        };
        {
            std::vector<std::jthread> helpers;
            for (size_t t = 1; t < std::min(threads, end - first); ++t) helpers.emplace_back(work);
            work();
        }
        // Into the atlas in the order given, as loading them one by one would place them.
        for (size_t i = first; i < end; ++i) {
            Job& job = jobs[i];
            if (!*job.decoded) continue;  // Load reports the error when the sprite is drawn
            State().cache[job.key] =
                MakeSprite(job.name, std::move((*job.decoded)->image), (*job.decoded)->sourceSize,
                           import, &job.file, scale);
            job.decoded.reset();
        }
    }
}

SpritePtr SpriteLibrary::Load(std::string_view name, const SpriteImport& import) {
    DropCacheIfRootChanged();
    const std::string key = CacheKey(name, import);
    if (auto it = State().cache.find(key); it != State().cache.end()) return it->second;
    auto sprite = TryLoad(name, import);
    if (sprite) return *sprite;
    log::Errorf("Sprite '{}' not loaded, showing a magenta placeholder: {}", name, sprite.error());
    // Caching the failure keeps later calls with the same name and settings from reading the disk
    // and logging again, until the cache is cleared or TryLoad succeeds.
    State().cache[key] = Placeholder();
    return Placeholder();
}

SpritePtr SpriteLibrary::Placeholder() {
    static const SpritePtr placeholder = [] {
        auto s = Sprite::FromImage(Image(8, 8, {255, 0, 255, 255}), 8, {0.5f, 0.5f}, "placeholder");
        s->texture->linearFiltering = false;
        // TryLoad relies on this flag to tell a remembered failure from a loaded sprite.
        s->placeholder = true;
        return s;
    }();
    return placeholder;
}

void SpriteLibrary::ClearCache() {
    // Sprites still held elsewhere live on through their shared pointers; later loads decode anew
    // and pack into the cleared atlas.
    State().cache.clear();
    State().atlas.Clear();
}

}  // namespace ef
