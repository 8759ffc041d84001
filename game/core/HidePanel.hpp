#pragma once
// HidePanel: a marker on panels of the layout; no behaviour.
#include "engine/scene/Component.hpp"

namespace ef::game {

class HidePanel : public ef::Component {
    EF_COMPONENT(HidePanel)
};

}  // namespace ef::game
