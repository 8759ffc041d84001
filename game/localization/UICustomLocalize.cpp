/*
 * Looks up key and writes the translation into the Text component on the same object; without such
 * a component nothing happens.
 */
#include "game/localization/UICustomLocalize.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/CustomLocalization.hpp"

namespace ef::game {

void UICustomLocalize::SetValue(std::string_view value) {
    if (value.empty()) return;
    if (auto* label = gameObject().GetComponent<ef::ui::Text>()) label->text = std::string(value);
}

void UICustomLocalize::Start() {
    mStarted = true;
    OnLocalize();
}

void UICustomLocalize::OnEnable() {
    // An enabling that comes before Start is left to Start, so the first lookup is not done twice.
    if (mStarted) OnLocalize();
}

void UICustomLocalize::OnLocalize() {
    if (!key.empty()) SetValue(CustomLocalization::Get(key));
}

void UICustomLocalize::VisitFields(ef::FieldVisitor& v) {
    v.Field("key", key);
}

}  // namespace ef::game
