#pragma once
// KeepAcrossScenes: its (root) object survives scene loads.
#include "engine/scene/Component.hpp"

namespace ef::game {

class KeepAcrossScenes : public ef::Component {
    EF_COMPONENT(KeepAcrossScenes)
  public:
    void Awake() override;
};

}  // namespace ef::game
