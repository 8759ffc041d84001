#pragma once
// SpikeWave: a row of spikes dropping one after another. 2 s after it starts, each spike's
// animator in list order gets the trigger "Down", 0.2 s apart; 3 s after the last one's 0.2 s
// the wave runs again, and so on. An empty list runs no wave; disabling the element stops it.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/scene/Component.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class SpikeWave final : public ef::Component {
    EF_COMPONENT(SpikeWave)
  public:
    static constexpr const char* kDownTrigger = "Down";
    static constexpr float kFirstDelay = 2.0f;  // seconds before the first wave
    static constexpr float kNextDelay = 3.0f;   // seconds between one wave's end and the next
    static constexpr float kSpikeStep = 0.2f;   // seconds between two spikes of a wave
    // A character passing under a spike (world units from its sheath) has met the wave.
    static constexpr float kMetDistance = 2.5f;
    // World units a spike drops out of its sheath ("Down", anim/spike_wave.json).
    static constexpr float kDrop = 0.9f;

    std::vector<ef::Ref<ef::Animator>> animators;  // layout: the spikes, in wave order

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine Waves();
    MetWatch met_;
};

}  // namespace ef::game
