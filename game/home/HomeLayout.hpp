#pragma once
// Small helpers the home screen's components share for the objects and labels of their layout:
// each does nothing for a reference the layout left empty (or whose object is gone).
#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Text.hpp"

namespace ef::game::home {

inline void SetActive(const ef::Ref<ef::GameObject>& o, bool active) {
    if (ef::GameObject* g = o.Get()) g->SetActive(active);
}

inline bool IsActive(const ef::Ref<ef::GameObject>& o) {
    const ef::GameObject* g = o.Get();
    return g && g->activeSelf();
}

inline void SetText(const ef::Ref<ef::ui::Text>& label, std::string text) {
    if (ef::ui::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace ef::game::home
