/*
 * Hands the canvas component types to a registry, one call per type. Each type is a template
 * argument, so its header has to be included above.
 */
#include "engine/ui/UiComponents.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/DirectionPad.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/JumpButton.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace ef::ui {

// Fills whichever registry is passed, the global one by default. A component type added to this
// list needs both its include and its own Register line.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasScaler>();
    registry.Register<CanvasGroup>();
    registry.Register<RectMask>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Joystick>();
    registry.Register<DirectionPad>();
    registry.Register<JumpButton>();
    registry.Register<ScrollRect>();
    registry.Register<Dropdown>();
}

}  // namespace ef::ui
