#pragma once
// PetTutorial: the pet hint (`step`) shown while the stored "tutorialPet" is 0; it goes for good
// (and "tutorialPet" becomes 1) once both characters have their pet. The characters' pets are
// the selected pet, so "HasPetF" and "HasPetI" are set here as soon as a pet is selected.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class PetTutorial final : public ef::Component {
    EF_COMPONENT(PetTutorial)
  public:
    static constexpr const char* kTutorialPetKey = "tutorialPet";

    ef::Ref<ef::GameObject> step;

    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
