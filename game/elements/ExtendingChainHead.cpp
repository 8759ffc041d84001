/*
 * Turns contacts with stop-tagged objects into writes of one static flag, which the chains read in
 * their own Update. No contacts are counted, so the latest enter or exit decides.
 */
#include "game/elements/ExtendingChainHead.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ExtendingChain.hpp"

namespace ef::game {

void ExtendingChainHead::OnCollisionEnter2D(const ef::Collision2D& collision) {
    // The collision may carry no object, so the pointer is tested before its tag is read.
    if (collision.gameObject && collision.gameObject->tag == kStopTag) ExtendingChain::len = false;
}

void ExtendingChainHead::OnCollisionExit2D(const ef::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->tag == kStopTag) ExtendingChain::len = true;
}

void ExtendingChainHead::OnTriggerEnter2D(ef::Collider2D& other) {
    if (other.gameObject().tag == kStopTag) ExtendingChain::len = false;
}

void ExtendingChainHead::OnTriggerExit2D(ef::Collider2D& other) {
    if (other.gameObject().tag == kStopTag) ExtendingChain::len = true;
}

}  // namespace ef::game
