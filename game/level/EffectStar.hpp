#pragma once
// EffectStar: a star effect that removes its object when its animation says so (the event
// "PDie", or a direct PDie() call).
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class EffectStar final : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(EffectStar)
  public:
    void PDie();
    void OnAnimationEvent(std::string_view name) override;
};

}  // namespace ef::game
