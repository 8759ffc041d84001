/*
 * Switches a flame and its collider together, either on for good or in a repeating cycle. OnEnable
 * picks the mode; in the automatic one it starts Cycle, which waits and calls Toggle for ever.
 * status holds the state to be applied next, not the present one.
 */
#include "game/elements/Torch.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/time/Routine.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void Torch::Awake() {
    if (!bodyCollider) bodyCollider = gameObject().GetComponent<ef::Collider2D>();
}

void Torch::OnEnable() {
    if (!isAuto) {
        Apply(true);
        return;
    }
    // Dark until the first toggle lights it.
    Apply(false);
    // Replaces any value from the layout. With time 2, the torch lights at 2 s and goes dark at 4
    // s.
    status = true;
    StartRoutine(Cycle());
}

void Torch::Update() {
    met_.Check(TypeName(), transform().position());
}

ef::Routine Torch::Cycle() {
    while (true) {
        co_await ef::WaitSeconds{time};
        Toggle();
    }
}

void Torch::Toggle() {
    Apply(status);
    status = !status;
}

void Torch::Apply(bool on) {
    if (ef::GameObject* flame = fireParticle.Get()) flame->SetActive(on);
    if (ef::Collider2D* c = bodyCollider.Get()) c->SetEnabled(on);
}

bool Torch::burning() const {
    const ef::Collider2D* c = bodyCollider.Get();
    // Read from the collider because status already holds the opposite state after a toggle. A
    // torch without a collider never counts as burning.
    return c && c->enabled();
}

void Torch::VisitFields(ef::FieldVisitor& v) {
    v.Field("isAuto", isAuto);
    v.Field("time", time, {0.1, 60, "seconds"});
    v.Field("fireParticle", fireParticle);
    v.Field("bodyCollider", bodyCollider);
    v.Field("status", status);
}

}  // namespace ef::game
