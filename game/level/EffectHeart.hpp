#pragma once
// EffectHeart: a heart effect whose animation loops three times; each loop ends with the event
// "pEnd" (or a direct pEnd() call), and the third removes the object.
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class EffectHeart final : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(EffectHeart)
  public:
    static constexpr int kLoops = 3;

    int round = 0;  // loops ended so far

    void pEnd();
    void OnAnimationEvent(std::string_view name) override;
};

}  // namespace ef::game
