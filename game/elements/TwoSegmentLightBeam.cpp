/*
 * Traces a beam of one or two segments and turns what it hits into the flags that drive three
 * gates. Update moves the gates and shows or hides the second line before it traces, so a new hit
 * acts on them one frame later. move follows the first ray; move2 and move3 follow the second,
 * which is cast only when the first meets a mirror.
 */
#include "game/elements/TwoSegmentLightBeam.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/BeamEffects.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

ef::Vec2 PlanePosition(const ef::GameObject& o) {
    const ef::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

void SetLine(ef::LineRenderer* line, ef::Vec2 a, ef::Vec2 b) {
    if (line) line->SetPositions({{a.x, a.y, 0}, {b.x, b.y, 0}});
}

// Gives the end point drawn last, so a ray that meets nothing can keep its line's old end; falls
// back to `otherwise` when no two-point line exists yet.
ef::Vec2 EndOf(const ef::LineRenderer* line, ef::Vec2 otherwise) {
    if (!line || line->positionCount() < 2) return otherwise;
    const ef::Vec3 p = line->GetPosition(1);
    return {p.x, p.y};
}

}  // namespace

void TwoSegmentLightBeam::VisitFields(ef::FieldVisitor& v) {
    v.Field("lr", lr);
    v.Field("lr2", lr2);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("pos3", pos3);
    v.Field("pos4", pos4);
    v.Field("Rope", Rope);
    v.Field("Rope2", Rope2);
    v.Field("Rope3", Rope3);
    v.Field("posR1", posR1);
    v.Field("posR2", posR2);
    v.Field("posR3", posR3);
    v.Field("posR4", posR4);
    v.Field("posR5", posR5);
    v.Field("posR6", posR6);
}

void TwoSegmentLightBeam::Start() {
    for (auto* anchor : {&pos1, &pos2, &pos3, &pos4}) Mechanism::Detach(anchor->Get());
    if (posR1)
        for (auto* anchor : {&posR1, &posR2, &posR3, &posR4}) Mechanism::Detach(anchor->Get());
    if (Rope3) {
        Mechanism::Detach(posR5.Get());
        Mechanism::Detach(posR6.Get());
    }
    // With the flags cleared, the gates first head for posR1, posR4 and posR5.
    move = move2 = move3 = false;
}

void TwoSegmentLightBeam::Update() {
    MoveGates();
    if (ef::LineRenderer* second = lr2.Get()) second->SetEnabled(ler2);
    Trace();
}

void TwoSegmentLightBeam::MoveGates() {
    // Noted in every frame in which a flag is set, not just when it changes.
    if (move || move2 || move3) OperatedElements::Note(TypeName());
    if (Rope) Mechanism::StepTowards(Rope.Get(), (move ? posR2 : posR1).Get());
    // The anchors run the other way round from the first gate's: posR4 is the resting place and
    // posR3 the driven one.
    if (Rope2) Mechanism::StepTowards(Rope2.Get(), (move2 ? posR3 : posR4).Get());
    if (Rope3) Mechanism::StepTowards(Rope3.Get(), (move3 ? posR6 : posR5).Get());
}

void TwoSegmentLightBeam::Trace() {
    // Returning here leaves the flags alone, so the gates keep heading for their last targets.
    if (!pos1 || !pos2 || !pos3) return;
    const ef::Vec2 start = PlanePosition(gameObject());
    const ef::Vec2 from = PlanePosition(*pos2);
    // The ray starts at pos2, while the visible line starts at this object. With pos2 at (1, 0)
    // and pos1 at (4, 0) the direction is (3, 0).
    pos = PlanePosition(*pos1) - from;
    const ef::RaycastHit2D hit = ef::Physics2D::Raycast(from, pos);
    if (!hit) {
        SetLine(lr.Get(), start, EndOf(lr.Get(), start));
        return;
    }
    SetLine(lr.Get(), start, hit.point);
    // Set before the mirror test, so a beam that moves from a receiver to a mirror also releases
    // the first gate.
    move = hit.tag() == BeamEffects::kReceiverTag;
    // Anything but a mirror ends the beam here; the second segment goes dark, and its flags must
    // be cleared with it or its gates would stay driven.
    if (hit.tag() != BeamEffects::kMirrorTag) {
        ler2 = false;
        move2 = move3 = false;
        return;
    }
    ler2 = true;
    // Starting slightly off the hit point keeps the second ray from beginning on the mirror's
    // surface. A hit at (5, 2) gives a start at (4.97, 2.03).
    const ef::Vec2 second = hit.point + kSecondStartOffset;
    pos02 = PlanePosition(*pos3) - second;
    const ef::RaycastHit2D next = ef::Physics2D::Raycast(second, pos02);
    if (!next) {
        SetLine(lr2.Get(), second, EndOf(lr2.Get(), second));
        // Unlike a miss of the first ray, this one clears the flags; only the line's old end point
        // is kept.
        move2 = move3 = false;
        return;
    }
    SetLine(lr2.Get(), second, next.point);
    move2 = next.tag() == BeamEffects::kReceiverTag;
    // Without a third gate a chain does not set move3, so MoveGates does not note the element as
    // operated for it.
    move3 = next.tag() == BeamEffects::kChainTag && Rope3;
}

ef::Status TwoSegmentLightBeam::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    // The first missing anchor ends the check with its error. Gate anchors are asked for below
    // only when that gate is linked, so a beam may drive any subset of the three.
    for (auto [name, ref] : {std::pair{"pos1", &pos1}, {"pos2", &pos2}, {"pos3", &pos3}})
        if (ef::Status s = ElementLevel::Required(info, name, *ref); !s) return s;
    if (Rope.GetObject())
        if (ef::Status s = Mechanism::Require(info, {{"posR1", &posR1}, {"posR2", &posR2}}); !s)
            return s;
    if (Rope2.GetObject())
        if (ef::Status s = Mechanism::Require(info, {{"posR3", &posR3}, {"posR4", &posR4}}); !s)
            return s;
    if (Rope3.GetObject()) return Mechanism::Require(info, {{"posR5", &posR5}, {"posR6", &posR6}});
    return {};
}

}  // namespace ef::game
