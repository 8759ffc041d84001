/*
 * Drops the spikes in turn from a looping routine, while Update separately reports each spike's
 * position to the met watch. Both walk the same animators list and skip empty references.
 */
#include "game/elements/SpikeWave.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void SpikeWave::Start() {
    StartRoutine(Waves());
}

void SpikeWave::Update() {
    for (const ef::Ref<ef::Animator>& ref : animators)
        if (const ef::Animator* a = ref.Get())
            met_.Check(TypeName(), a->transform().position(), kMetDistance);
}

void SpikeWave::OnDisable() {
    StopAllRoutines();
}

ef::Routine SpikeWave::Waves() {
    float delay = kFirstDelay;
    while (true) {
        co_await ef::WaitSeconds{delay};
        // Tested after the delay and before each wave, so a list found empty ends the routine for
        // good.
        if (animators.empty()) co_return;
        // The loop keeps its place in the list across the waits, so animators must not be resized
        // while a wave is running.
        for (const ef::Ref<ef::Animator>& ref : animators) {
            if (ef::Animator* a = ref.Get()) a->SetTrigger(kDownTrigger);
            // An empty reference still takes its 0.2 s, which keeps the rhythm of the others. Five
            // spikes take 1 s, so waves start 4 s apart.
            co_await ef::WaitSeconds{kSpikeStep};
        }
        delay = kNextDelay;
    }
}

void SpikeWave::VisitFields(ef::FieldVisitor& v) {
    v.Field("animators", animators);
}

}  // namespace ef::game
