#pragma once
// AndroidBackButton: makes the hardware back key (Escape) press the button on this object.
// Put it on a page's close or back button. The button's click is taken once, at creation.
#include <functional>

#include "engine/scene/Component.hpp"

namespace ef::game {

class AndroidBackButton : public ef::Component {
    EF_COMPONENT(AndroidBackButton)
  public:
    void Awake() override;
    void Update() override;

  private:
    std::function<void()> click_;
};

}  // namespace ef::game
