#pragma once
// ExtendingChainHead: the end of an extending chain. Meeting a stop (tag "pos") halts every
// chain of the level; the stop moving off it sets them going again (ExtendingChain::len). The
// head is moved with its chain rather than by the solver, so the prefab's head is a trigger:
// its trigger contacts count as its collisions.
#include "engine/scene/Component.hpp"

namespace ef::game {

class ExtendingChainHead final : public ef::Component {
    EF_COMPONENT(ExtendingChainHead)
  public:
    static constexpr const char* kStopTag = "pos";

    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
};

}  // namespace ef::game
