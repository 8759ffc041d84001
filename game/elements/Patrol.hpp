#pragma once
// Patrol: the shared walk of the creatures that go back and forth between two anchors
// (EnemyPatrol, SpiderPatrol). At start the anchors are detached from the creature (so they
// stay put while it moves) and it heads for `pos1`; each frame it moves towards its target at
// its speed and, on arriving, turns to the other anchor (the derived class flips its look).
// The creature's own trigger carries "black".
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class Patrol : public ef::Component, public ef::IMapObjectReceiver {
  public:
    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::GameObject> pos1;
    ef::Ref<ef::GameObject> pos2;
    // --- state ----------------------------------------------------------------------------
    ef::Ref<ef::GameObject> pos;  // the anchor it heads for

    void Start() override;
    void Update() override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    virtual float Speed() const = 0;  // world units per second
    // It has reached `pos1` (true) or `pos2`.
    virtual void Arrived(bool atPos1) = 0;

  private:
    MetWatch met_;
};

}  // namespace ef::game
