/*
 * Turns the speed of a plank's body into the volume of its sound each frame, and notes the element
 * as operated while that speed is above the crossing threshold.
 */
#include "game/elements/BridgeChain.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

// Speeds below this (world units per second) are a bridge settling, not someone crossing.
constexpr float kCrossingSpeed = 0.3f;

}  // namespace

void BridgeChain::VisitFields(ef::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
    v.Field("rigidbody", rigidbody);
}

void BridgeChain::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
    if (!rigidbody) rigidbody = gameObject().GetComponent<ef::Rigidbody2D>();
}

void BridgeChain::Update() {
    // Without a body the speed counts as 0, which mutes the sound and notes nothing.
    const float speed = rigidbody ? rigidbody->velocity().Length() : 0.0f;
    // A speed of 0.4 gives volume 0.4 and is noted below; 2.5 is capped at 1.
    if (ef::AudioSource* source = audioSource.Get()) source->volume = std::min(speed, 1.0f);
    if (speed > kCrossingSpeed) OperatedElements::Note(TypeName());
}

}  // namespace ef::game
