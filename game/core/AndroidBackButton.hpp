#pragma once
// AndroidBackButton: makes the hardware back key (Escape) press the button on this object.
// Put it on a page's close or back button. Whether the object has a button is taken once, at
// creation (a warning when it has none; the back key then presses nothing).
#include "engine/scene/Component.hpp"

namespace ef::game {

class AndroidBackButton : public ef::Component {
    EF_COMPONENT(AndroidBackButton)
  public:
    void Awake() override;
    void Update() override;

  private:
    bool hasButton_ = false;
};

}  // namespace ef::game
