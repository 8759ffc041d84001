/*
 * Keeps a registry of the existing masks and works out the world rectangle each one covers.
 * Construction and destruction maintain the list, so it also holds disabled masks; GetWorldBounds
 * returns false for those and leaves `out` alone.
 */
#include "engine/render/SpriteMask.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {
namespace {
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> all;
    return all;
}
}  // namespace

SpriteMask::SpriteMask() {
    Registry().push_back(this);
}
SpriteMask::~SpriteMask() {
    std::erase(Registry(), this);
}

const std::vector<SpriteMask*>& SpriteMask::All() {
    return Registry();
}

bool SpriteMask::GetWorldBounds(Rect& out) {
    if (!isActiveAndEnabled()) return false;
    // Loads lazily, and a sprite already set wins over the name. resolvedName_ limits this to one
    // load per name.
    if (!sprite && !spriteName.empty() && resolvedName_ != spriteName) {
        resolvedName_ = spriteName;
        sprite = SpriteLibrary::Load(spriteName);
    }
    Rect local = rect;
    if (sprite) {
        const Vec2 s = sprite->worldSize();
        // Shifts the rectangle so the pivot sits at the origin: a 2x1 sprite with a centred pivot
        // gives {-1, -0.5, 2, 1}.
        local = {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
    }
    out = Renderer::TransformBounds(transform(), local);
    return true;
}

void SpriteMask::VisitFields(FieldVisitor& v) {
    v.Field("sprite", spriteName);
    v.Record("rect", [&](FieldVisitor& r) {
        r.Field("x", rect.x);
        r.Field("y", rect.y);
        r.Field("width", rect.width);
        r.Field("height", rect.height);
    });
}

}  // namespace ef
