/*
 * Turns file paths into art names and loads sprites by those names. Files under the content root
 * get relative names with forward slashes, which go to SpriteLibrary; others keep an absolute path
 * and are cached here. Load tells the two apart by the leading slash.
 */
#include "engine/content/ArtPath.hpp"

#include <map>
#include <system_error>
#include <tuple>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace ef {
namespace fs = std::filesystem;

namespace {

// Works on the path text, so symbolic links are not resolved; if no absolute path can be made, the
// given one is normalised instead.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// Relative to the content root, or empty when the file lies outside it.
fs::path InsideContent(const fs::path& file) {
    const fs::path root = Absolute(paths::ContentRoot());
    fs::path rel = Absolute(file).lexically_relative(root);
    // A leading ".." means the file is outside: with root /game/content, /game/maps/a.png becomes
    // ../maps/a.png and is rejected.
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel;
}

}  // namespace

std::string ArtPath::ContentRelative(const fs::path& file) {
    if (file.empty()) return {};
    const fs::path rel = InsideContent(file);
    return rel.empty() ? Absolute(file).generic_string() : rel.generic_string();
}

std::string ArtPath::ArtName(const fs::path& file) {
    const fs::path rel = InsideContent(file);
    if (rel.empty()) return Absolute(file).generic_string();
    if (rel.extension() != ".svg") {
        fs::path svg = Absolute(file);
        svg.replace_extension(".svg");
        std::error_code ec;
        if (fs::exists(svg, ec)) return fs::path(rel).replace_extension().generic_string();
    }
    return rel.generic_string();
}

SpritePtr ArtPath::Load(const std::string& artName, const SpriteImport& import) {
    if (artName.empty() || artName[0] != '/') return SpriteLibrary::Load(artName, import);
    using Key = std::tuple<std::string, float, float, float, float>;
    // The import settings are part of the key, since one file at two pixel densities or pivots
    // gives two sprites.
    static std::map<Key, SpritePtr> cache;
    const Key key{artName, import.pixelsPerUnit, import.pivot.x, import.pivot.y,
                  import.rasterScale};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Result<SpritePtr> loaded = SpriteLibrary::LoadFile(artName, import);
    if (!loaded) {
        log::Errorf("Art {} could not be loaded: {}", artName, loaded.error());
        // The placeholder is cached too, so a broken file is not tried again with the same
        // settings.
        return cache[key] = SpriteLibrary::Placeholder();
    }
    return cache[key] = *loaded;
}

}  // namespace ef
