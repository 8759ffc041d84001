#pragma once
// VictoryPanel: the layout's handle on the victory popup's buttons; it has no behaviour.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class VictoryPanel final : public ef::Component {
    EF_COMPONENT(VictoryPanel)
  public:
    ef::Ref<ef::GameObject> rewardButton;
    std::vector<ef::Ref<ef::GameObject>> buttons;

    void VisitFields(ef::FieldVisitor& v) override {
        v.Field("rewardButton", rewardButton);
        v.Field("buttons", buttons);
    }
};

}  // namespace ef::game
