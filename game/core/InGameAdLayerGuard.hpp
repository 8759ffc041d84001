#pragma once
// InGameAdLayerGuard: marks an object that exists only for in-game advertising; when it starts
// it removes its object unless the remote app record allows in-game ad placements (useAIG).
#include "engine/scene/Component.hpp"

namespace ef::game {

class InGameAdLayerGuard : public ef::Component {
    EF_COMPONENT(InGameAdLayerGuard)
  public:
    void Start() override;
};

}  // namespace ef::game
