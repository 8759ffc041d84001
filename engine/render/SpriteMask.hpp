#pragma once
// SpriteMask: a region that renderers with a maskInteraction show inside (VisibleInsideMask) or
// outside (VisibleOutsideMask). The region is the sprite's rectangle at the transform when a
// sprite is set, else `rect` in local units; either way its screen bounds are used as a clip
// rectangle, so rotated masks clip to their bounding box and the sprite's transparent pixels do
// not cut. Several enabled masks add up (the union of their regions). Masks draw nothing.
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class SpriteMask : public Component {
    EF_COMPONENT(SpriteMask)
  public:
    SpriteMask();
    ~SpriteMask() override;

    SpritePtr sprite;
    // Layout field "sprite": a sprite name, loaded through SpriteLibrary when `sprite` is null.
    std::string spriteName;
    Rect rect{-0.5f, -0.5f, 1, 1};  // local units, used without a sprite

    // World bounds of the masked region; false when the mask is disabled or inactive.
    bool GetWorldBounds(Rect& out);
    static const std::vector<SpriteMask*>& All();

    void VisitFields(FieldVisitor& v) override;

  private:
    std::string resolvedName_;
};

}  // namespace ef
