#pragma once
// TutorialHintCloseButton: closes a hint when its object is touched (on touch-down); the swap hint
// also hides the level's tutorial set (GameTutorial.ShowTut(false)).
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::game {

class TutorialHintCloseButton final : public ef::Component, public ef::ui::IPointerDownHandler {
    EF_COMPONENT(TutorialHintCloseButton)
  public:
    ef::Ref<ef::GameObject> tutObject;
    bool swapTut = false;

    void OnPointerDown(const ef::ui::PointerEventData& e) override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
