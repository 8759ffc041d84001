#pragma once
// TweenSystem: advances every tween once per frame in LateFrame (after LateUpdate, before the
// animation system). The application owns one and adds it to the runtime:
//
//   ef::TweenSystem tweens;
//   runtime.AddSystem(&tweens, ef::TweenSystem::kOrder);
//
// Tweens live as long as the system: destroying it drops every tween without callbacks, so a
// test fixture (or a restarted runtime) starts with none.
#include "engine/runtime/Runtime.hpp"

namespace ef {

class TweenSystem : public EngineSystem {
  public:
    static constexpr int kOrder = 100;

    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void LateFrame(float dt, float unscaledDt) override;
};

}  // namespace ef
