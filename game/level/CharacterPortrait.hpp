#pragma once
// CharacterPortrait: the level interface's character portrait, a scene singleton on the portrait
// button. UpdateImage() (at start and after every swap) shows the steered character's
// (GameManager::FireSteered) picture and icon, and puts a star effect at the newly steered
// character, only when the steered character actually changed since the last star (so the
// level's first update shows one).
// The icons' animators run for 0.3 s of scaled time after each update.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

class CharacterPortrait : public SceneSingleton<CharacterPortrait> {
    EF_COMPONENT(CharacterPortrait)
  public:
    static constexpr float kIconAnimSeconds = 0.3f;  // scaled

    ef::Ref<ef::ui::Image> myImage;  // the portrait; taken from this object at start
    ef::Ref<ef::ui::Image> ima1;     // layout: sprite and colour of the ice character
    ef::Ref<ef::ui::Image> ima2;     // layout: sprite and colour of the fire character
    std::string EffectStar;          // layout, optional: prefab of the star effect
    ef::Ref<ef::GameObject> Pfire;   // the object tagged "Player", found at start
    ef::Ref<ef::GameObject> Pwater;  // the object tagged "PlayerIce", found at start
    bool fire = true;                // the star may be shown at the fire character
    bool water = true;               // the star may be shown at the ice character
    ef::Ref<ef::Animator> iconFire;  // layout: icons, each with its own animator
    ef::Ref<ef::Animator> iconWater;

    void UpdateImage();
    // Stops both icons' animators.
    void DisableAnim();

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ShowStarAt(ef::GameObject* character);

    ef::RoutineHandle pendingDisableAnim_;
};

}  // namespace ef::game
