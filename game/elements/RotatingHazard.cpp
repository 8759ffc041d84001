/*
 * Drives a hazard that either travels between two anchors or spins in place, with pos1 alone
 * deciding which on every frame. Travel keeps its state in `pos`, the current target, which flips
 * on each arrival. Bus events and visibility callbacks work beside this: a revive moves the blade,
 * and the sound events all go through SetSourceEnabled.
 */
#include "game/elements/RotatingHazard.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/audio/ElementSound.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void RotatingHazard::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

void RotatingHazard::OnEnable() {
    EventDispatcher::RegisterListener(EventID::SetSound,
                                      MakeListener(this, &RotatingHazard::OnSetSound));
    EventDispatcher::RegisterListener(EventID::RevivePlayer,
                                      MakeListener(this, &RotatingHazard::OnRevive));
}

// Must remove the same event and method pairs that OnEnable registers, or a disabled blade would
// go on hearing the bus.
void RotatingHazard::OnDisable() {
    EventDispatcher::RemoveListener(EventID::SetSound,
                                    MakeListener(this, &RotatingHazard::OnSetSound));
    EventDispatcher::RemoveListener(EventID::RevivePlayer,
                                    MakeListener(this, &RotatingHazard::OnRevive));
}

void RotatingHazard::Start() {
    if (!pos1) return;
    // Anchors that were children of the blade would move with it and never be reached, so both are
    // detached before travel begins.
    for (const ef::Ref<ef::GameObject>& anchor : {pos1, pos2})
        if (ef::GameObject* a = anchor.Get()) a->transform().SetParent(nullptr, true);
    pos = pos1;
}

void RotatingHazard::Update() {
    met_.Check(TypeName(), transform().position());
    const float dt = ef::Time::DeltaTime();
    if (!pos1) {
        // With z = 3 the turn is 3 × 60 = 180 degrees per second.
        transform().SetLocalRotation(transform().localRotation() +
                                     static_cast<float>(z) * kFramesPerSecond * dt);
        return;
    }
    if (!pos2) return;
    float step = speed * dt;
    // A negative result means the anchor was not reached. Otherwise the target flips and what is
    // left of the step, say 0.02, is spent towards the other anchor. The limit of two hops ends
    // the loop even when both anchors share one place and no distance is used up.
    for (int hops = 0; hops < 2 && step > 0; ++hops) {
        const ef::GameObject* target = pos.Get();
        if (!target) return;
        step = ElementLevel::StepTowards(transform(), target->transform().position(), step);
        if (step < 0) return;
        pos = target == pos1.Get() ? pos2 : pos1;
    }
}

void RotatingHazard::OnRevive(const std::any&) {
    const ef::GameObject* far = pos2.Get();
    // `pos` is left alone: if it was pos2, the next Update finds it already reached and turns back
    // to pos1.
    if (pos1 && far) transform().SetPosition(far->transform().position());
}

void RotatingHazard::OnSetSound(const std::any& param) {
    // The pointer form of any_cast gives null for a payload that is not a bool, so such an event
    // is ignored.
    if (const bool* on = std::any_cast<bool>(&param)) SetSourceEnabled(*on);
}

void RotatingHazard::OnBecameVisible() {
    visible = true;
    SetSourceEnabled(ElementSound::MayPlay(true));
}

void RotatingHazard::OnBecameInvisible() {
    visible = false;
    SetSourceEnabled(false);
}

void RotatingHazard::SetSourceEnabled(bool enabled) {
    if (ef::AudioSource* s = audioSource.Get()) ElementSound::SetSourceEnabled(*s, enabled);
}

void RotatingHazard::VisitFields(ef::FieldVisitor& v) {
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("speed", speed, {0, 50, "world units per second"});
    v.Field("z", z, {-90, 90, "degrees per frame at 60 frames per second"});
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
