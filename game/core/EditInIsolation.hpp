#pragma once
// EditInIsolation: an editing aid of the layouts; no behaviour at run time.
#include "engine/scene/Component.hpp"

namespace ef::game {

class EditInIsolation : public ef::Component {
    EF_COMPONENT(EditInIsolation)
  public:
    bool _wasEnabled = false;
};

}  // namespace ef::game
