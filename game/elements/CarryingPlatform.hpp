#pragma once
// CarryingPlatform: a platform that carries whatever touches it. Whatever begins a collision
// with it (its body's object, or the collider's own without a body) becomes its child, so it
// rides along wherever the platform is moved; when the collision ends it is let go where it
// stands. FireCarryingPlatform carries only the fire character.
#include "engine/scene/Component.hpp"

namespace ef::game {

class CarryingPlatform : public ef::Component {
    EF_COMPONENT(CarryingPlatform)
  public:
    float scale = 1;  // kept for layouts that set it; nothing reads it

    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
    // Layout fields: scale.
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    // Whether this platform carries what touched it.
    virtual bool Carries(const ef::Collision2D& collision) const;
};

}  // namespace ef::game
