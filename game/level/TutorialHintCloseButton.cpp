/*
 * Hides the linked hint on touch-down and, if flagged, the tutorial as well.
 */
#include "game/level/TutorialHintCloseButton.hpp"

#include "engine/scene/Fields.hpp"
#include "game/level/GameTutorial.hpp"

namespace ef::game {

void TutorialHintCloseButton::OnPointerDown(const ef::ui::PointerEventData&) {
    if (ef::GameObject* hint = tutObject.Get()) hint->SetActive(false);
    // Independent of the hint above: the tutorial is hidden even when no hint is linked.
    if (swapTut)
        if (GameTutorial* tut = GameTutorial::Instance()) tut->ShowTut(false);
}

void TutorialHintCloseButton::VisitFields(ef::FieldVisitor& v) {
    v.Field("tutObject", tutObject);
    v.Field("swapTut", swapTut);
}

}  // namespace ef::game
