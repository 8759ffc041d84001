#pragma once
// LoadingPanel: a loading overlay that takes itself away 20 s (scaled game time) after each
// time it is shown, in case whatever it waits for never answers.
#include "engine/scene/Component.hpp"

namespace ef::game {

class LoadingPanel : public ef::Component {
    EF_COMPONENT(LoadingPanel)
  public:
    static constexpr float kAutoHideSeconds = 20.0f;  // scaled game time

    void OnEnable() override;
};

}  // namespace ef::game
