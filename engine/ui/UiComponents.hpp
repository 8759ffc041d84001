#pragma once
// Registers the interface canvas's components with the scene-file loader under their class
// names, so that pages and prefabs can be laid out in files: RectTransform, Canvas,
// CanvasScaler, CanvasGroup, RectMask, Image, Text, Button and the on-screen controls
// (Joystick, DirectionPad, JumpButton). Enumerations are written as their numbers
// (Text.alignment 4 is MiddleCenter). Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::ui {

void RegisterUiComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef::ui
