#pragma once
// Snowball: a ball a SnowballThrower makes in its hand. In the hand it is inert (its behaviour
// and its circle collider off, set so at start); thrown, it flies along x at `index` world units
// per second (signed) and is destroyed by the first trigger contact with anything not tagged
// "Ground" — a character included, whom its tag "black" kills. A ball that leaves the level's
// map (LevelMap) by more than kOutsideMargin is destroyed too, so a missed throw does not fly
// for ever. `SB` is the ball made last.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class Snowball final : public ef::Component {
    EF_COMPONENT(Snowball)
  public:
    static constexpr float kOutsideMargin = 2;  // world units beyond the map's edge

    static ef::Ref<Snowball> SB;
    float index = -4;  // world units per second along x

    // Makes the ball fly: its behaviour and collider on.
    void Throw();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    // Layout fields: index.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void SetFlying(bool flying);
    bool thrown_ = false;
};

}  // namespace ef::game
