#pragma once
// RotatingHazard: a blade with two modes.
// - With `pos1` set it ping-pongs between `pos1` and `pos2` at `speed` (the anchors are
//   detached at start; it heads for `pos1` first), and when a character is revived
//   (RevivePlayer on the bus) it jumps to `pos2`, out of the revived character's way.
// - Without `pos1` it spins on the spot by `z` degrees per frame of 60 per second: the turn is
//   scaled by the frame time, so it spins as fast at any frame rate.
// Its sound follows the element-sound rule: on becoming visible it is enabled exactly when
// the effects volume is 1, on becoming invisible it is silenced (like every other element's
// loop), and SetSound switches it. It subscribes to both events while enabled.
#include <any>

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

class RotatingHazard final : public ef::Component {
    EF_COMPONENT(RotatingHazard)
  public:
    static constexpr float kFramesPerSecond = 60;  // the rate `z` is given at

    // --- layout ---------------------------------------------------------------------------
    ef::Ref<ef::GameObject> pos1;  // optional: the ping-pong mode
    ef::Ref<ef::GameObject> pos2;
    float speed = 1;                       // world units per second
    int z = 0;                             // degrees per frame at 60 frames per second (spin mode)
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object

    // --- state ----------------------------------------------------------------------------
    ef::Ref<ef::GameObject> pos;  // the anchor it heads for
    bool visible = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnSetSound(const std::any& param);
    void OnRevive(const std::any& param);
    void SetSourceEnabled(bool enabled);
    MetWatch met_;
};

}  // namespace ef::game
