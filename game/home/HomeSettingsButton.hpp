#pragma once
// HomeSettingsButton: a home button that opens "SettingPage" (sound "button"); bound to the
// button on its own object.
#include "engine/scene/Component.hpp"

namespace ef::game {

class HomeSettingsButton final : public ef::Component {
    EF_COMPONENT(HomeSettingsButton)
  public:
    static constexpr const char* kSound = "button";
    static constexpr const char* kSettingPage = "SettingPage";

    void SettingClick();

    void Awake() override;

  private:
    bool bound_ = false;
};

}  // namespace ef::game
