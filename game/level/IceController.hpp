#pragma once
// IceController: the ice character (the girl, tag "PlayerIce"), steered while GameManager.fire
// is false. Fire ("Fire") kills it, water ("watter") shelters it and gives jumping back at once;
// its key is "KeyIce", its checkpoints "CheckPointWater" and "CheckPointGeneralUse", its door
// the ice door. Everything else is the shared PlayerController.
#include "game/level/PlayerController.hpp"

namespace ef::game {

class IceController final : public PlayerController {
    EF_COMPONENT(IceController)
  public:
    static const PlayerTraits kTraits;

    IceController();
    // The scene's ice character (created empty, with an error line, when there is none).
    static IceController* Instance();

  protected:
    // The ice character does not check for a second instance.
    bool IsSceneInstance() override { return true; }
};

}  // namespace ef::game
