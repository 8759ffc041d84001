/*
 * Moves a pair of linked platforms according to the mass resting on each. Collision callbacks keep
 * sumWeight up to date, and Update compares it with the sibling's, probes both ways with rays and
 * then moves both platforms in one go. The heavier side does the work for the pair, so the two
 * stay in step. Each move is passed to the platform's own wheel, and the chain links are shown or
 * hidden afterwards from their new heights.
 */
#include "game/elements/RopeElevator.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/FixedWheelController.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kTagFire = "Player";
constexpr std::string_view kTagStone = "Stone";

}  // namespace

void RopeElevator::VisitFields(ef::FieldVisitor& v) {
    v.Field("fixedWheel", fixedWheel);
    v.Field("siblingRopeElevator", siblingRopeElevator);
    v.Field("speed", speed, {0, 1, "world units per frame at 60 fps"});
    v.Field("skinWidth", skinWidth, {0.001f, 1, "world units"});
    v.Field("collisionMask", collisionMask);
    v.Field("collider", collider);
    v.Field("rigi", rigi);
    v.Field("chains", chains);
    v.Field("parentTrans", parentTrans);
}

void RopeElevator::Awake() {
    // A collider or body set in the layout is kept; the lookup only fills an empty reference.
    if (!collider) collider = gameObject().GetComponent<ef::BoxCollider2D>();
    if (!rigi) rigi = gameObject().GetComponent<ef::Rigidbody2D>();
}

void RopeElevator::Start() {
    if (fixedWheel) fixedWheelController = fixedWheel->GetComponent<FixedWheelController>();
    ShowChains();
}

bool RopeElevator::Blocked(ef::Vec2 direction, float y) const {
    const ef::BoxCollider2D* c = collider.Get();
    // Without a collider nothing can be probed, so the platform counts as blocked and stays put.
    if (!c) return true;
    const ef::Rect b = c->bounds();
    const float x0 = b.x + 2 * skinWidth, x1 = b.x + b.width - 2 * skinWidth;
    for (int i = 0; i < kProbeRays; ++i) {
        // Spreads the rays evenly with both ends included. With a left edge at 0, a width of 2 and
        // a skin of 0.04, x runs from 0.08 to 1.92 in steps of about 0.0186.
        const float x = x0 + static_cast<float>(i) * (x1 - x0) / (kProbeRays - 1);
        const ef::RaycastHit2D hit =
            ef::Physics2D::Raycast({x, y}, direction, 2 * skinWidth, collisionMask);
        if (!hit) continue;
        const std::string& tag = hit.transform->gameObject().tag;
        // A tolerated hit skips this ray only; a later ray that meets something else still blocks.
        if (direction.y > 0 && (tag == kTagFire || tag == kTagStone)) continue;
        return true;
    }
    return false;
}

// The probes start a skin inside the platform (rays ignore the collider they start in) and
// reach a skin beyond it: started outside, a probe of a platform resting on the ground would
// start inside the ground, miss it, and let the loaded platform sink through.
bool RopeElevator::CanMoveDown() const {
    const ef::BoxCollider2D* c = collider.Get();
    return c && !Blocked({0, -1}, c->bounds().y + skinWidth);
}

bool RopeElevator::CanMoveUp() const {
    const ef::BoxCollider2D* c = collider.Get();
    return c && !Blocked({0, 1}, c->bounds().y + c->bounds().height - skinWidth);
}

void RopeElevator::Update() {
    RopeElevator* sibling = siblingRopeElevator.Get();
    // The strict comparison means the lighter platform's own Update fails here, so a pair that
    // name each other is not moved twice in a frame.
    if (sibling && sumWeight > sibling->sumWeight && CanMoveDown() && sibling->CanMoveUp()) {
        // At speed 0.02 and a frame of 1/30 s the step is 0.02 × 60 / 30 = 0.04 units, the same
        // distance as two frames at 60 per second.
        const float step = speed * ef::Time::DeltaTime() * kFramesPerSecond;
        Move(-step);
        sibling->Move(step);
        OperatedElements::Note(TypeName());
    }
    ShowChains();
}

void RopeElevator::Move(float dy) {
    ef::GameObject* moved = parentTrans ? parentTrans.Get() : &gameObject();
    const ef::Vec3 p = transform().position();
    moved->transform().SetPosition({p.x, p.y + dy, moved->transform().position().z});
    // The wheel is told only the direction, 1 or -1, not the distance.
    if (FixedWheelController* wheel = fixedWheelController.Get())
        wheel->OnElevatorMovement({0, dy > 0 ? 1.0f : -1.0f});
}

void RopeElevator::ShowChains() {
    if (!fixedWheel) return;
    const float wheelY = fixedWheel->transform().position().y;
    // A link exactly level with the wheel is hidden too.
    for (const auto& link : chains)
        if (ef::GameObject* o = link.Get()) o->SetActive(o->transform().position().y < wheelY);
}

void RopeElevator::OnCollisionEnter2D(const ef::Collision2D& collision) {
    ef::Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    sumWeight += body->mass();
    body->transform().SetParent(&transform(), true);
}

void RopeElevator::OnCollisionExit2D(const ef::Collision2D& collision) {
    ef::Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    // Subtracts the mass read now, so a body's mass must not change while it rides: landing at 2
    // and leaving at 3 would leave sumWeight at -1.
    sumWeight -= body->mass();
    // Unparents the body only if it is still this platform's child, so a parent it has gained
    // since is kept.
    if (body->transform().parent() == &transform()) body->transform().SetParent(nullptr, true);
}

ef::Status RopeElevator::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (ef::Status s = Mechanism::Require(
            info, {{"fixedWheel", &fixedWheel}, {"siblingRopeElevator", &siblingRopeElevator}});
        !s)
        return s;
    // Comes after Require because it dereferences fixedWheel; Start relies on the same component.
    if (!fixedWheel->GetComponent<FixedWheelController>())
        return ef::Fail(
            info.where +
            ": property \"fixedWheel\": the object it names has no FixedWheelController");
    return {};
}

}  // namespace ef::game
