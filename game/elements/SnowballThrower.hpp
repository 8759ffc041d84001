#pragma once
// SnowballThrower: a snowman that throws snowballs along a fixed line. It holds a ball made from
// the prefab `snow` at its hand `snowBall1` (a child of the thrower while held). Its animation
// calls pNemTuyet() (the clip event "pNemTuyet") at the moment of the throw: the held ball is
// let go (out of the thrower, flying), the animator stops for kPauseSeconds of game time, then
// starts again with a new ball in the hand. Throw cues during the pause are ignored, and a ball
// once thrown is forgotten, so no inert ball is left in the hand. Required from a map:
// snowBall1 (the prefab's own).
#include <string>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/elements/Snowball.hpp"

namespace ef::game {

class SnowballThrower final : public ef::Component,
                              public ef::IAnimationEventReceiver,
                              public ef::IMapObjectReceiver {
    EF_COMPONENT(SnowballThrower)
  public:
    static constexpr std::string_view kThrowEvent = "pNemTuyet";
    static constexpr float kPauseSeconds = 5;  // seconds of game time

    std::string snow = "elements/Snowball";  // the ball's prefab
    ef::Ref<ef::GameObject> snowBall1;       // the hand
    ef::Ref<Snowball> snowObj;               // the ball held now
    ef::Ref<ef::Animator> anim;

    void pNemTuyet();
    bool paused() const { return paused_; }

    void Awake() override;
    void Start() override;
    void OnAnimationEvent(std::string_view name) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    // Layout fields: snow, snowBall1, anim.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void MakeBall();
    ef::Routine Rest();
    bool paused_ = false;
};

}  // namespace ef::game
