/*
 * Adds the two localization component types to the given registry, the global one unless a caller
 * passes another.
 */
#include "game/localization/LocalizationComponents.hpp"

#include "game/localization/LanguageManager.hpp"
#include "game/localization/UICustomLocalize.hpp"

namespace ef::game {

void RegisterLocalizationComponents(ef::ComponentRegistry& registry) {
    registry.Register<UICustomLocalize>();
    registry.Register<LanguageManager>();
}

}  // namespace ef::game
