#pragma once
// CharacterStickClashAnimationController: plays a character fighter's animations on its
// skeleton ("<nameChar>_<name>", nameChar "boy" or "girl"), dresses it in the selected skin and
// the arena's weapon, and fades it in or out at 1 alpha unit per second.
//
// Setting the animation that is already playing does nothing, so a fighter told twice to run
// keeps running smoothly; SetAnimationWithLoop always starts over.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Skeleton2D;
}

namespace ef::game {

class CharacterStickClashAnimationController : public ef::Component {
    EF_COMPONENT(CharacterStickClashAnimationController)
  public:
    static constexpr float kFadeSpeed = 1;  // alpha units per second

    std::string nameChar;
    ef::Ref<ef::Skeleton2D> playerSkeleton;  // default: the first skeleton on or below
    std::string currentAnimationState;
    float alphaSkeleton = 1;
    bool fadeInAlpha = false;
    bool fadeOutAlpha = false;

    void SetAnimation(std::string_view name, bool loop, float timeScale = 1);
    void SetAnimationWithLoop(std::string_view name, bool loop, float timeScale = 1);
    float GetTimeDurationAnimation(std::string_view name) const;
    void SetFade(bool isFadeIn);
    void SetAlpha(float alpha);
    void SetSkinPlayer();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
