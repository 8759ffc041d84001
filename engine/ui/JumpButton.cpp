#include "engine/ui/JumpButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace ef::ui {

void JumpButton::Press(Vec2) {
    Feed(axis, 1);
    if (Graphic* g = gameObject().GetComponent<Graphic>()) g->tint = pressedTint;
}

void JumpButton::Rest() {
    if (Graphic* g = gameObject().GetComponent<Graphic>()) g->tint = Color::White();
}

}  // namespace ef::ui
