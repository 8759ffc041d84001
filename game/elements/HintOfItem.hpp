#pragma once
// HintOfItem: a sign that explains an item the first time a character comes near. `hint` is
// hidden when the component is enabled, shown when a character first enters the trigger and
// hidden again whenever a character leaves; once shown it never shows again.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class HintOfItem final : public ef::Component {
    EF_COMPONENT(HintOfItem)
  public:
    ef::Ref<ef::GameObject> hint;  // layout: the object shown
    bool active = false;           // shown once already

    void OnEnable() override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
