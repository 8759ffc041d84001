#pragma once
// ThemeSprite: dresses one sprite of a level element in the art of the level's theme
// (GameManager.levelTheme): a rock is forest stone, frozen rock, sandstone or cave rock. At
// start, after the level flow has its theme, `sprites[theme]` goes on `target`; an empty or
// missing entry, or a level without a flow (a test scene, the prefab viewer), keeps the
// prefab's own sprite.
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class ThemeSprite final : public ef::Component {
    EF_COMPONENT(ThemeSprite)
  public:
    std::vector<std::string> sprites;    // layout: SpriteLibrary names, Theme1 … Theme4
    ef::Ref<ef::SpriteRenderer> target;  // layout; default: the renderer on this object

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
