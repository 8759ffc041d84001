/*
 * Picks the theme picture once, on waking; a later level change does not reach an image already
 * awake.
 */
#include "game/home/ThemeImage.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

int ThemeImage::IndexFor(int currentLevel) {
    // Level 60 gives 60 / 25 = 2; level 250 counts as 99 and gives 3.
    return std::clamp(currentLevel, 0, 99) / kLevelsPerTheme;
}

void ThemeImage::Awake() {
    if (themesImages.empty()) return;
    auto* image = gameObject().GetComponent<ui::Image>();
    if (!image) return;
    // The empty check above keeps size() - 1 from wrapping around.
    const size_t k = std::min(static_cast<size_t>(IndexFor(GameConfig::CurrentLevel())),
                              themesImages.size() - 1);
    image->sprite = themesImages[k];
}

void ThemeImage::VisitFields(FieldVisitor& v) {
    v.Field("themesImages", themesImages);
}

}  // namespace ef::game
