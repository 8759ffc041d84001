/*
 * Walks a creature between two anchors, swapping the target on each arrival and telling the
 * derived class which end was reached. Without both anchors it stands still.
 */
#include "game/elements/Patrol.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void Patrol::Start() {
    for (const ef::Ref<ef::GameObject>& anchor : {pos1, pos2})
        if (ef::GameObject* a = anchor.Get()) a->transform().SetParent(nullptr, true);
    pos = pos1;
}

void Patrol::Update() {
    met_.Check(TypeName(), transform().position());
    if (!pos1.Get() || !pos2.Get()) return;
    float step = Speed() * ef::Time::DeltaTime();
    // Distance left over after an arrival is spent towards the other anchor in the same frame. The
    // limit of two hops ends the loop even when the anchors coincide.
    for (int hops = 0; hops < 2 && step > 0; ++hops) {
        const ef::GameObject* target = pos.Get();
        if (!target) return;
        step = ElementLevel::StepTowards(transform(), target->transform().position(), step);
        // A negative result ends this frame's walk with the target unchanged.
        if (step < 0) return;
        const bool atPos1 = target == pos1.Get();
        pos = atPos1 ? pos2 : pos1;
        Arrived(atPos1);
    }
}

ef::Status Patrol::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (ef::Status s = ElementLevel::Required(info, "pos1", pos1); !s) return s;
    return ElementLevel::Required(info, "pos2", pos2);
}

void Patrol::VisitFields(ef::FieldVisitor& v) {
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
}

}  // namespace ef::game
