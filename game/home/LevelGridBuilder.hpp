#pragma once
// LevelGridBuilder: lays out the level tiles of one page of a level grid. Create() makes a tile
// from levelButtonTemplate (a prefab with a SelectLevelTile) for each level from `start` to
// `end`, as a child of the builder at scale 1, named "lv" and the level, and initialises it
// with its level; nothing when end < start. With buildOnAwake the builder does so when it wakes
// (the level list's pages are built this way). With columns > 0 the tiles are placed in rows
// of that many cells of `cell` canvas units, centred on the builder; otherwise all at the
// origin.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class LevelGridBuilder final : public ef::Component {
    EF_COMPONENT(LevelGridBuilder)
  public:
    std::string levelButtonTemplate = "ui/LevelTile";
    int start = 1;
    int end = 10;
    bool buildOnAwake = true;
    int columns = 5;
    ef::Vec2 cell{250, 250};  // canvas units

    void Create();

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
