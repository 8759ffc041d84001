#pragma once
// Bomb: goes off at the first trigger contact with anything but a magnet's pull zone (a
// collider tagged "Magnet"): a character, a pushed box, a falling rock, and also a coin or a
// checkpoint placed over it, so a designer keeps those clear of bombs. Going off shows
// `bombParticle`, hides `img`, disables `bodyCollider` (at the next frame, so that whoever
// touched it hears the touch too) and deactivates the bomb's object 1 s
// later (scaled time). The bomb's trigger carries the tag "black": whoever sets it off by
// touching it dies.
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class Bomb final : public ef::Component {
    EF_COMPONENT(Bomb)
  public:
    static constexpr const char* kMagnetTag = "Magnet";
    static constexpr float kGoneAfter = 1.0f;  // seconds from going off to the object's end

    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::GameObject> bombParticle;  // the blast, inactive until it goes off
    ef::Ref<ef::GameObject> img;           // the bomb's drawing
    ef::Ref<ef::Collider2D> bodyCollider;  // default: the collider on this object

    // --- state ----------------------------------------------------------------------------
    bool isExploy = false;  // it has gone off

    void Awake() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool colliderOff_ = false;  // set off: the collider goes at the next frame
};

}  // namespace ef::game
