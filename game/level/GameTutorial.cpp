/*
 * Switches a level's hint objects on and off together and sets the opacity of their images,
 * skipping references that resolve to nothing.
 */
#include "game/level/GameTutorial.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Image.hpp"

namespace ef::game {
namespace {
void SetAlpha(const std::vector<ef::Ref<ef::ui::Image>>& images, float alpha) {
    for (const auto& ref : images)
        if (ef::ui::Image* image = ref.Get()) image->color.a = alpha;
}
}  // namespace

void GameTutorial::ShowTut(bool isShow) {
    if (isShow) {
        if (tutOpened) return;
        for (const auto& o : tutObjects)
            if (ef::GameObject* g = o.Get()) g->SetActive(true);
        SetAlpha(tutImages, 1);
        tutOpened = true;
        return;
    }
    // tutOpened is left alone here: a hide before the first show still allows that show, while a
    // hide after it is final.
    for (const auto& o : tutObjects)
        if (ef::GameObject* g = o.Get()) g->SetActive(false);
    SetAlpha(tutImages, kDimmedAlpha);
}

void GameTutorial::VisitFields(ef::FieldVisitor& v) {
    v.Field("tutObjects", tutObjects);
    v.Field("tutImages", tutImages);
}

}  // namespace ef::game
