/*
 * Shows the one child that matches a level's type and gives its image the sprite for the note's
 * state.
 */
#include "game/home/LevelNote.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace ef::game {

void LevelNote::UpdateImage(LevelType levelType, int levelState) {
    const auto& children = transform().children();
    // Hiding every child first clears the look of an earlier call, and it is also what leaves a
    // boss note empty when the switch returns early.
    for (Transform* c : children) c->gameObject().SetActive(false);
    size_t child = 0;
    const std::vector<std::string>* sprites = nullptr;
    switch (levelType) {
        case LevelType::Rescue:
            child = 1;
            sprites = &rescue;
            break;
        case LevelType::Coin:
            child = 0;
            // The list names differ from the types: Coin levels use `normal`, while `coin` serves
            // Bonus levels.
            sprites = &normal;
            break;
        case LevelType::Bonus:
            child = 2;
            sprites = &coin;
            break;
        case LevelType::Boss:
            return;
    }
    if (child >= children.size()) return;
    GameObject& shown = children[child]->gameObject();
    shown.SetActive(true);
    // A state with no sprite in the list leaves the image's present sprite in place; the child is
    // shown all the same.
    if (auto* image = shown.GetComponent<ui::Image>();
        image && levelState >= 0 && static_cast<size_t>(levelState) < sprites->size())
        image->sprite = (*sprites)[static_cast<size_t>(levelState)];
}

void LevelNote::VisitFields(FieldVisitor& v) {
    v.Field("normal", normal);
    v.Field("rescue", rescue);
    v.Field("coin", coin);
}

}  // namespace ef::game
