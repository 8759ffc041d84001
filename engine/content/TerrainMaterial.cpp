/*
 * Turns a terrain material's JSON text into a TerrainMaterial and keeps the results by file path.
 * Load checks the name, looks in the cache, and only on a miss reads the file, checks its nesting
 * and hands the text to Parse. Parse starts from the struct's defaults and lets a Reader overwrite
 * the fields whose keys are present. Failures come back as a Result whose message names the file
 * or the material.
 */
#include "engine/content/TerrainMaterial.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"

namespace ef {
namespace {

using json = nlohmann::json;

// Keyed by the full path rather than the material name, so the same name under two content folders
// gets two entries.
std::map<std::string, TerrainMaterial>& Cache() {
    static std::map<std::string, TerrainMaterial> cache;
    return cache;
}

// Load appends the name to a folder path, so a leading slash, a backslash or ".." anywhere is
// refused ("a..b" too). A forward slash further in is accepted and reaches a subfolder.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name[0] != '/' &&
           name.find('\\') == std::string_view::npos;
}

// Reads optional keys one at a time. An absent key leaves the target at its default, and after the
// first error the later reads do nothing, so Parse can call them in a row and test error once. doc
// and where are references and must outlive the Reader.
struct Reader {
    const json& doc;
    const std::string& where;
    std::string error;

    bool Number(const char* key, float& out, float min) {
        auto it = doc.find(key);
        if (it == doc.end() || !error.empty()) return true;
        if (!it->is_number()) return Bad(key, "a number");
        const float v = it->get<float>();
        // Written as !(v >= min) rather than v < min so that a NaN would fail as well.
        if (!(v >= min)) return Bad(key, min > 0 ? "a positive number" : "a number of at least 0");
        out = v;
        return true;
    }
    bool String(const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !error.empty()) return true;
        if (!it->is_string()) return Bad(key, "a sprite name");
        out = it->get<std::string>();
        return true;
    }
    bool Size(const char* key, Vec2& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !error.empty()) return true;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !((*it)[0].get<float>() > 0) || !((*it)[1].get<float>() > 0))
            return Bad(key, "two positive numbers");
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    bool Colour(const char* key, Color& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !error.empty()) return true;
        // A value that is not a string becomes an empty one, which fails the length test before
        // s[0] is looked at.
        const std::string s = it->is_string() ? it->get<std::string>() : std::string();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 255, so the short form is opaque: "#ff8000" runs the loop three times
        // and gives 255, 128, 0, 255, which is about 1, 0.5, 0, 1.
        unsigned v[4] = {255, 255, 255, 255};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
            v[i] = unsigned(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    bool Bad(const char* key, const char* expected) {
        if (error.empty()) error = where + ": \"" + key + "\" must be " + expected;
        return false;
    }
};

}  // namespace

Result<TerrainMaterial> TerrainMaterial::Parse(std::string_view text, std::string name,
                                               const std::string& where) {
    // The last argument turns exceptions off; a syntax error then shows up as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(where + ": not a JSON object");
    static const char* const kKeys[] = {
        "fill",     "fillSize", "edge",     "edgeLength", "edgeHeight", "edgeRaise", "leftCap",
        "rightCap", "capWidth", "topAngle", "color",      "friction",   "bounciness"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) return Fail(where + ": unknown key \"" + it.key() + "\"");
    }
    TerrainMaterial m;
    m.name = std::move(name);
    Reader r{doc, where, {}};
    // Reader accepts an absent key silently, so the one required key needs its own test. An empty
    // string passes here and is caught after the reads.
    if (!doc.contains("fill")) return Fail(where + ": \"fill\" (a sprite name) is required");
    r.String("fill", m.fill);
    r.Size("fillSize", m.fillSize);
    r.String("edge", m.edge);
    // The minimum is above 0 because TerrainMesh divides by this length.
    r.Number("edgeLength", m.edgeLength, 1e-3f);
    r.Number("edgeHeight", m.edgeHeight, 0);
    r.Number("edgeRaise", m.edgeRaise, -1e9f);
    r.String("leftCap", m.leftCap);
    r.String("rightCap", m.rightCap);
    r.Number("capWidth", m.capWidth, 0);
    r.Number("topAngle", m.topAngle, 0);
    r.Colour("color", m.color);
    r.Number("friction", m.friction, 0);
    r.Number("bounciness", m.bounciness, 0);
    if (!r.error.empty()) return Fail(r.error);
    if (m.fill.empty()) return Fail(where + ": \"fill\" must name a sprite");
    // The limit keeps the cosine that TerrainMesh::Build compares with from going clearly below 0,
    // where edges facing down would count as top edges.
    if (m.topAngle > 90) return Fail(where + ": \"topAngle\" must be at most 90 degrees");
    return m;
}

Result<TerrainMaterial> TerrainMaterial::Load(std::string_view name) {
    if (!SafeName(name))
        return Fail("terrain material \"" + std::string(name) +
                    "\" must be a plain name inside art/tiles/terrain");
    const auto file = paths::Content("art/tiles/terrain") / (std::string(name) + ".material.json");
    const std::string key = file.string();
    // A hit returns without touching the disk, so an edited file is not seen until ClearCache.
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return Fail("no terrain material \"" + std::string(name) + "\" (" + file.string() + ")");
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(file.filename().string() + ": " + text.error());
    if (Status nesting = ContentFile::CheckJsonNesting(*text); !nesting)
        return Fail(file.filename().string() + ": " + nesting.error());
    Result<TerrainMaterial> m = Parse(*text, std::string(name), file.filename().string());
    // Only successes are stored; after a failure the next Load reads the file again.
    if (m) Cache()[key] = *m;
    return m;
}

void TerrainMaterial::ClearCache() {
    Cache().clear();
}

}  // namespace ef
