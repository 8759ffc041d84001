#pragma once
// SplashController: a splash button's handler that goes straight to the home scene.
#include "engine/scene/Component.hpp"

namespace ef::game {

class SplashController : public ef::Component {
    EF_COMPONENT(SplashController)
  public:
    // Loads scene 1 directly: no fade, no SceneMgr bookkeeping.
    void DoJoinGame();
};

}  // namespace ef::game
