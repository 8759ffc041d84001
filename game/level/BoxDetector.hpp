#pragma once
// BoxDetector: on each level character, tells whether the character's collider is touching
// something on physics layer 10 (the ground and box layer). A box the character stands on
// (BoxMoving) slides only while this reports contact, and the character plays its box-walking
// animation by it. One flag, as the level elements expect: a contact that begins sets it, any
// contact that ends clears it.
#include "engine/scene/Component.hpp"

namespace ef::game {

class BoxDetector : public ef::Component {
    EF_COMPONENT(BoxDetector)
  public:
    static constexpr int kBoxLayer = 10;

    bool isCollisionBox = false;

    bool IsCollisionBox() const { return isCollisionBox; }

    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
};

}  // namespace ef::game
