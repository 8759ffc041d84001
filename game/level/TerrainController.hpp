#pragma once
// TerrainController: dresses the level's terrain (the terrain kit's TerrainPath objects) in the
// material of the level's theme (GameManager::levelTheme). It runs at start, after the level
// flow has set the theme up, and SetMaterialTheme() may be called again after a theme change.
// Of several entries for the same theme the last one wins.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/level/GameManager.hpp"

namespace ef::game {

// A terrain material (a name under art/tiles/terrain) for one theme.
struct TerrainMaterialTheme {
    LevelTheme levelTheme = LevelTheme::Theme1;
    std::string materialForTheme;
};

class TerrainController final : public ef::Component {
    EF_COMPONENT(TerrainController)
  public:
    std::vector<TerrainMaterialTheme> terrainMaterialTheme;  // layout

    // Puts the theme's material on every terrain path of the scene (rebuilding each); the
    // number of paths changed.
    int SetMaterialTheme();

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
