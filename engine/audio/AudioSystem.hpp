#pragma once
// Advances every audio source on real time once per frame (after LateUpdate).
#include "engine/runtime/Runtime.hpp"

namespace ef {

class AudioSource;

class AudioSystem final : public EngineSystem {
  public:
    void LateFrame(float dt, float unscaledDt) override;
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);
};

}  // namespace ef
