#pragma once
// DoorController: dresses a door in the sprites of the level's theme (GameManager.levelTheme).
// Each entry of `listPartDoorSprite` lists one sprite per part of the door, in the order of
// `partDoorSpriteRender`; the mask takes the entry's second sprite (the door's opening, inside
// which the sliding leaf shows). Of several entries for the same theme the last one wins.
// SetSpriteForPartDoor runs at start, after the level flow has its theme, and may run again
// after a theme change.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/GameManager.hpp"

namespace ef {
class SpriteMask;
class SpriteRenderer;
}  // namespace ef

namespace ef::game {

enum class DoorType : int32_t { RED = 0, BLUE = 1 };

// The sprites (SpriteLibrary names) of a door's parts in one theme.
struct PartDoorSprite {
    LevelTheme levelTheme = LevelTheme::Theme1;
    std::vector<std::string> partDoorSprite;
};

class DoorController final : public ef::Component {
    EF_COMPONENT(DoorController)
  public:
    static constexpr size_t kMaskSprite = 1;  // the entry's sprite the mask takes

    DoorType doorType = DoorType::RED;                              // layout
    std::vector<PartDoorSprite> listPartDoorSprite;                 // layout
    std::vector<ef::Ref<ef::SpriteRenderer>> partDoorSpriteRender;  // layout: the door's parts
    ef::Ref<ef::SpriteMask> partDoorSpriteMask;                     // layout

    // Dresses the parts for the level's theme; false when nothing changed (no level flow, or
    // no entry for its theme).
    bool SetSpriteForPartDoor();
    // Dresses the parts for `theme`.
    bool SetSpriteForPartDoor(LevelTheme theme);

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
