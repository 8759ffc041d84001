#pragma once
// EfectStar: a star effect that removes its object when its animation says so (the event
// "PDie", or a direct PDie() call).
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class EfectStar final : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(EfectStar)
  public:
    void PDie();
    void OnAnimationEvent(std::string_view name) override;
};

}  // namespace ef::game
