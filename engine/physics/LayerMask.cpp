/*
 * Keeps one process-wide table of 32 layer names and turns names into layer indices and bit masks.
 * Lookups go through the table behind Names(); loading builds a separate table and swaps it in
 * only after the whole file has passed its checks.
 */
#include "engine/physics/LayerMask.hpp"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"

namespace ef {
namespace {

using NameTable = std::array<std::string, 32>;

NameTable BuiltIn() {
    NameTable t;
    t[0] = "Default";
    return t;
}

NameTable& Names() {
    static NameTable names = BuiltIn();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const NameTable& t = Names();
    // Unnamed slots are skipped, so looking up an empty name gives -1 and not the first free
    // layer.
    for (int i = 0; i < 32; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            log::Warningf(
                "LayerMask.GetMask: no layer is named \"{}\"; check content/physics/layers.json",
                n);
            continue;
        }
        // With "Player" on 8 and "Ground" on 10 the mask becomes 256 | 1024 = 1280. Naming a layer
        // twice changes nothing.
        mask |= 1 << layer;
    }
    return mask;
}

Status LayerMask::LoadNames(const std::string& path) {
    Result<std::string> text = ContentFile::Read(path, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(path + ": cannot open the layer table: " + text.error());
    if (Status nesting = ContentFile::CheckJsonNesting(*text); !nesting)
        return Fail(path + ": " + nesting.error());
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Fail(path + ": not valid JSON");
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object())
        return Fail(path + ": expected an object with a \"layers\" object (index -> name)");
    // Starts empty, not from the built-in names: layer 0 is called "Default" after a load only if
    // the file says so.
    NameTable table;
    for (auto& [key, value] : doc["layers"].items()) {
        int index = -1;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The end check turns away keys such as "8x", where from_chars stops early but still
        // reports success.
        if (ec != std::errc{} || end != key.data() + key.size()) index = -1;
        if (index < 0 || index >= 32)
            return Fail(path + ": layer index \"" + key + "\" is not a number in 0..31");
        if (!value.is_string() || value.get<std::string>().empty())
            return Fail(path + ": layer " + key + " needs a non-empty name");
        const std::string name = value.get<std::string>();
        for (int i = 0; i < 32; ++i)
            if (table[i] == name) return Fail(path + ": layer name \"" + name + "\" is used twice");
        table[index] = name;
    }
    Names() = std::move(table);
    return {};
}

void LayerMask::ResetNames() {
    Names() = BuiltIn();
}

}  // namespace ef
