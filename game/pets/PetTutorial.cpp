/*
 * Shows the pet hint until the stored key says it is done, polling GameConfig in Update rather
 * than listening for SelectPet.
 */
#include "game/pets/PetTutorial.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

void PetTutorial::Start() {
    if (ef::GameObject* s = step.Get()) s->SetActive(ef::Prefs::GetInt(kTutorialPetKey, 0) == 0);
}

void PetTutorial::Update() {
    if (ef::Prefs::GetInt(kTutorialPetKey, 0) != 0) return;
    // Choosing pet 0 sets both flags here, so the same Update passes the next test, hides the hint
    // and stores 1.
    if (GameConfig::SelectedPet() >= 0 && !(GameConfig::HasPetF() && GameConfig::HasPetI())) {
        GameConfig::SetHasPetF(true);
        GameConfig::SetHasPetI(true);
    }
    if (!(GameConfig::HasPetF() && GameConfig::HasPetI())) return;
    if (ef::GameObject* s = step.Get()) s->SetActive(false);
    ef::Prefs::SetInt(kTutorialPetKey, 1);
}

void PetTutorial::VisitFields(ef::FieldVisitor& v) {
    v.Field("step", step);
}

}  // namespace ef::game
