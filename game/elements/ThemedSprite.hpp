#pragma once
// ThemedSprite: a mechanism part whose look follows the level's theme (a gate of timber in the
// forest, ice in the frozen levels, sandstone in the desert, dark stone in the cave). When it
// starts, its renderer shows `sprites[theme]` (Theme1 … Theme4 in order) of the level's
// GameManager; an empty entry, a short list or a level without a manager keep the prefab's
// sprite.
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "game/level/GameManager.hpp"

namespace ef::game {

class ThemedSprite final : public ef::Component {
    EF_COMPONENT(ThemedSprite)
  public:
    std::vector<std::string> sprites;    // by theme, Theme1 first
    ef::Ref<ef::SpriteRenderer> target;  // default: the renderer on this object

    void Awake() override;
    void Start() override;
    // Shows the sprite of `theme`; false when it has none (the sprite stays).
    bool Show(LevelTheme theme);
    // Layout fields: sprites, target.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
