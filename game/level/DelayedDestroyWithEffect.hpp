#pragma once
// DelayedDestroyWithEffect: a one-off object that, `aliveTime` seconds (scaled) after it starts,
// leaves an instance of `Effect` (a prefab name) where it stands, at its rotation, and removes
// itself.
#include <string>

#include "engine/scene/Component.hpp"

namespace ef::game {

class DelayedDestroyWithEffect final : public ef::Component {
    EF_COMPONENT(DelayedDestroyWithEffect)
  public:
    float aliveTime = 0;  // layout: seconds of scaled game time
    std::string Effect;   // layout: prefab of the effect left behind (empty: none)

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void End();
};

}  // namespace ef::game
