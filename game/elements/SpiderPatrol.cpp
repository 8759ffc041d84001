#include "game/elements/SpiderPatrol.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

void SpiderPatrol::Arrived(bool atPos1) {
    ef::Vec3 s = transform().localScale();
    s.y = -s.y;
    transform().SetLocalScale(s);
    if (ef::Animator* a = anim.Get()) a->SetEnabled(!atPos1);
}

void SpiderPatrol::LateUpdate() {
    ef::LineRenderer* line = thread.Get();
    const ef::GameObject* a = pos1.Get();
    const ef::GameObject* b = pos2.Get();
    if (!line || !a || !b) return;
    const ef::Vec3 top = a->transform().position().y >= b->transform().position().y
                             ? a->transform().position()
                             : b->transform().position();
    line->useWorldSpace = true;
    line->SetPositions({transform().position(), top});
}

void SpiderPatrol::VisitFields(ef::FieldVisitor& v) {
    Patrol::VisitFields(v);
    v.Field("anim", anim);
    v.Field("thread", thread);
}

}  // namespace ef::game
