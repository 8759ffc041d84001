#pragma once
// GotoSceneButtonController: a button that loads the scene named in GotoSceneName (behind the
// fade) when pressed. The button is the one on the same object.
#include <string>

#include "engine/scene/Component.hpp"

namespace ef::game {

class GotoSceneButtonController final : public ef::Component {
    EF_COMPONENT(GotoSceneButtonController)
  public:
    std::string GotoSceneName;

    void OnClick();

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
