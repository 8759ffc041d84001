#pragma once
// SlidingBox: a box that slides under a character walking on it, the other way from the
// walk, like a log rolling under feet. Each physics step, when a character stands on top
// (`checkUp`) and its BoxDetector reports the box's layer under it, that character's steering
// (raw "Horizontal") pushes the box with `speed` × the step's time in newtons: input to the
// right pushes it left, to the left pushes it right. Only the steered character's input counts:
// the one left standing on a box while the other is steered does not slide it. The box's sound
// volume is its speed while a character touches it and the effects are on, else 0.
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/BoxDetector.hpp"

namespace ef::game {

class PlayerController;

class SlidingBox final : public ef::Component {
    EF_COMPONENT(SlidingBox)
  public:
    // How far above the box's centre (world units) a character's feet must be to stand on it.
    static constexpr float kOnTopMargin = 0.1f;

    float speed = 7000;                    // newtons per second of push
    ef::Ref<ef::Rigidbody2D> rigidBody;    // default: the body on this object
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    float BoxPosY = 0;                     // the box's y when the character arrived
    bool checkUp = false;
    bool isPlayerCollision = false;
    ef::Ref<ef::GameObject> player;
    ef::Ref<BoxDetector> targetBoxDetech;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionStay2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
    // Layout fields: speed, rigidBody, audioSource.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    PlayerController* Rider() const;
};

}  // namespace ef::game
