/*
 * Keeps a tile in step with two separate states: the stored selection, which drives the tick, and
 * the pet the page is showing, which drives the box. Clicks go to PetUIManager::SetSelectPet,
 * whose SelectPet event comes back to CheckUsing on the enabled tiles. SetData and OnEnable run
 * the same check, so a tile is right without waiting for an event.
 */
#include "game/pets/PetItemUI.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/pets/PetUIManager.hpp"

namespace ef::game {

void PetItemUI::Awake() {
    if (auto* b = gameObject().GetComponent<ef::ui::Button>())
        b->onClick.AddListener([self = ef::Ref<PetItemUI>(this)] {
            if (PetItemUI* t = self.Get()) t->ClickItem();
        });
}

void PetItemUI::OnEnable() {
    EventDispatcher::RegisterListener(EventID::SelectPet,
                                      MakeListener(this, &PetItemUI::CheckUsing));
    // Catches up on changes posted while the tile was disabled and not listening.
    CheckUsing();
}

void PetItemUI::OnDisable() {
    EventDispatcher::RemoveListener(EventID::SelectPet, MakeListener(this, &PetItemUI::CheckUsing));
}

void PetItemUI::SetData(const std::string& picture, int id) {
    petIndex = id;
    if (ef::ui::Image* i = img_Pet.Get()) i->sprite = picture;
    CheckUsing();
}

void PetItemUI::CheckUsing() {
    if (ef::GameObject* tick = tickUse.Get())
        tick->SetActive(GameConfig::SelectedPet() == petIndex);
    const PetUIManager* page = PetUIManager::Existing();
    // Without a live page no tile counts as shown, and the box gets sprite_Defaul.
    const bool shown = page && page->indexIdPetSelect == petIndex;
    if (ef::ui::Image* box = img_Box.Get()) box->sprite = shown ? sprite_Select : sprite_Defaul;
}

void PetItemUI::ClickItem() {
    CoreServices::Get().PlaySound(PetUIManager::kClickSound);
    PetUIManager* page = PetUIManager::Existing();
    // A click on the pet already shown only plays the sound, which spares a reload of its
    // skeletons.
    if (page && page->indexIdPetSelect != petIndex) page->SetSelectPet(petIndex);
}

void PetItemUI::VisitFields(ef::FieldVisitor& v) {
    v.Field("petIndex", petIndex);
    v.Field("img_Box", img_Box);
    v.Field("sprite_Select", sprite_Select);
    v.Field("sprite_Defaul", sprite_Defaul);
    v.Field("tickUse", tickUse);
    v.Field("img_Pet", img_Pet);
}

}  // namespace ef::game
