#pragma once
// Updraft: an upward air current. Every body whose collider begins or keeps touching its
// trigger is carried up at 3 units per second (its velocity set to (0, 3) each physics step);
// objects without a body are left alone.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class Updraft final : public ef::Component {
    EF_COMPONENT(Updraft)
  public:
    static constexpr ef::Vec2 kLift{0, 3};  // world units per second

    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void OnTriggerStay2D(ef::Collider2D& other) override;

  private:
    void Lift(ef::Collider2D& other);
};

}  // namespace ef::game
