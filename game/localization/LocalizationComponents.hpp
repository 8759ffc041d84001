#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

// Makes UICustomLocalize and LanguageManager loadable from scene files.
void RegisterLocalizationComponents(
    ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
