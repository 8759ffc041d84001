/*
 * Keeps the "_MainTex" offset in its own member and other names in a map, so setter and getter
 * must branch alike; a name never set reads as a default Vec2.
 */
#include "engine/render/Material.hpp"

namespace ef {

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMainTex) {
        mainOffset_ = offset;
        return;
    }
    auto it = others_.find(property);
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
