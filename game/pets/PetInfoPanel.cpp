/*
 * Fills the level's pet page once in Awake and ties the pause to the component's enabled state.
 * The name and skeleton come from the shared PetsData records. The buttons only ask the HUD to
 * close the page; the level resumes in OnDisable, so it does so however the page is hidden.
 */
#include "game/pets/PetInfoPanel.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/pets/PetsData.hpp"
#include "game/services/API.hpp"

namespace ef::game {

void PetInfoPanel::Awake() {
    for (const auto* ref : {&catchButton, &closePetPanelButton})
        if (ef::ui::Button* b = ref->Get())
            b->onClick.AddListener([self = ef::Ref<PetInfoPanel>(this)] {
                // The listener holds a Ref and looks the panel up at the click, so a panel already
                // gone is skipped.
                if (PetInfoPanel* p = self.Get()) p->BackToGame();
            });
    SetUpPet(kPresentedPet);
}

void PetInfoPanel::SetUpPet(int index) {
    const PetInfo* pet = PetsData::Shipped().Pet(index);
    // An unknown number leaves the page as it was.
    if (!pet) return;
    if (ef::ui::Text* t = nameText.Get()) t->text = LanguageManager::Text(pet->namePet);
    if (ef::ui::SkeletonImage* s = petSkeleton.Get()) {
        // Old tracks go first, so that no animation of the former skeleton runs on the new one; a
        // failed load starts none.
        s->ClearTracks();
        if (s->Load(pet->skeletonDataPet)) s->SetAnimation(0, "idle", true);
    }
}

void PetInfoPanel::BackToGame() {
    if (GamePlayCanvasController* hud = GamePlayCanvasController::Live()) hud->ClosePetInfoPage();
}

void PetInfoPanel::OnEnable() {
    API::ShowBannerIfLive(BannerPosition::Bottom);
    EventDispatcher::PostEvent(EventID::PauseGame, this);
    ef::Time::SetTimeScale(0);
}

void PetInfoPanel::OnDisable() {
    CoreServices::Get().HideBanner();
    EventDispatcher::PostEvent(EventID::ContinueGame, this);
    ef::Time::SetTimeScale(1);
}

void PetInfoPanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("catchButton", catchButton);
    v.Field("closePetPanelButton", closePetPanelButton);
    v.Field("nameText", nameText);
    v.Field("petSkeleton", petSkeleton);
}

}  // namespace ef::game
