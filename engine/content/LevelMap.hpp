#pragma once
// LevelMap: what a level scene knows about the map it was built from, on its "Level" root
// object: the file, the size (one tile is one world unit; the map spans (0, 0) to (width,
// height)), and the map's own custom properties for the game to read (a theme, a time limit).
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tiled/TiledProperties.hpp"

namespace ef {

class LevelMap : public Component {
    EF_COMPONENT(LevelMap)
  public:
    std::string mapName;                // the map's name in messages (its file name)
    int width = 0, height = 0;          // tiles, also world units
    int tileWidth = 0, tileHeight = 0;  // pixels of one tile in the editor
    TiledProperties properties;

    Rect bounds() const { return {0, 0, float(width), float(height)}; }
};

}  // namespace ef
