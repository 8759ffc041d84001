/*
 * Stores texture offsets by property name, with the main texture's in a member of its own so that
 * reading it needs no map lookup. Shared hands out references to named materials held in a static
 * map, creating them as needed.
 */
#include "engine/render/Material.hpp"

#include <memory>

namespace ef {
namespace {

// Node-based, so a Material& handed out stays valid as others are added.
std::map<std::string, std::unique_ptr<Material>, std::less<>>& SharedMaterials() {
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> materials;
    return materials;
}

}  // namespace

Material& Material::Shared(std::string_view name) {
    auto& all = SharedMaterials();
    auto it = all.find(name);
    if (it == all.end()) it = all.emplace(std::string(name), std::make_unique<Material>()).first;
    return *it->second;
}

void Material::ResetShared() {
    // Resets each material in place instead of clearing the map, so references already handed out
    // by Shared stay valid.
    for (auto& [name, m] : SharedMaterials()) *m = Material{};
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMainTex) {
        mainOffset_ = offset;
        return;
    }
    auto it = others_.find(property);
    // emplace leaves an existing entry untouched, so a known property is assigned instead.
    if (it == others_.end())
        others_.emplace(std::string(property), offset);
    else
        it->second = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    if (property == kMainTex) return mainOffset_;
    auto it = others_.find(property);
    return it == others_.end() ? Vec2{} : it->second;
}

}  // namespace ef
