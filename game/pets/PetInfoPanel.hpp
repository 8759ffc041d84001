#pragma once
// PetInfoPanel: the level's pet page ("PetInfoPage"), shown when the egg has hatched. It pauses
// the level while it is up (PauseGame, time scale 0, the banner at the bottom) and resumes it
// when it goes (ContinueGame, time scale 1). Both of its buttons lead back to "GamePage". It
// presents pet 0, the pet the egg gives: its name and its skeleton.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Button;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class PetInfoPanel final : public ef::Component {
    EF_COMPONENT(PetInfoPanel)
  public:
    static constexpr int kPresentedPet = 0;

    ef::Ref<ef::ui::Button> catchButton, closePetPanelButton;
    ef::Ref<ef::ui::Text> nameText;
    ef::Ref<ef::ui::SkeletonImage> petSkeleton;

    void SetUpPet(int index);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void BackToGame();
};

}  // namespace ef::game
