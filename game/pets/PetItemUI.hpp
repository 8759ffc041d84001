#pragma once
// PetItemUI: one pet tile of the pet page. It listens to SelectPet while enabled: the tick
// shows on the selected pet's tile, and the box picture is sprite_Select on the shown pet's
// tile, sprite_Defaul on the others. A click shows its pet.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Image;
}

namespace ef::game {

class PetItemUI final : public ef::Component {
    EF_COMPONENT(PetItemUI)
  public:
    int petIndex = 0;
    ef::Ref<ef::ui::Image> img_Box;
    std::string sprite_Select;  // layout: box picture of the shown pet
    std::string sprite_Defaul;  // layout: box picture of the others
    ef::Ref<ef::GameObject> tickUse;
    ef::Ref<ef::ui::Image> img_Pet;
    float startTimeUnlocked = 0;

    void SetData(const std::string& picture, int id);
    void CheckUsing();
    void ClickItem();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
