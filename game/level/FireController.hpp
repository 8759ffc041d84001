#pragma once
// FireController: the fire character (the boy, tag "Player"), steered while GameManager.fire is
// true. Water ("watter") kills it, fire ("Fire") shelters it; its key is "KeyFire", its
// checkpoints "CheckPointFire" and "CheckPointGeneralUse", its door the fire door. Everything
// else is the shared PlayerController. A scene singleton: a second one removes itself.
#include "game/level/PlayerController.hpp"

namespace ef::game {

class FireController final : public PlayerController {
    EF_COMPONENT(FireController)
  public:
    static const PlayerTraits kTraits;

    FireController();
    // The scene's fire character (created empty, with an error line, when there is none).
    static FireController* Instance();

  protected:
    bool IsSceneInstance() override;
};

}  // namespace ef::game
