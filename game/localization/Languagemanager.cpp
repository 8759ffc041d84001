/*
 * Maps the system locale to one of three column names when the component wakes, and unescapes line
 * breaks on lookup.
 */
#include "game/localization/Languagemanager.hpp"

#include "game/localization/CustomLocalization.hpp"

namespace ef::game {

const char* Languagemanager::LanguageNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Vietnamese:
            // The capital N belongs to the column name, so keep the spelling.
            return "VietNamese";
        default:
            return "English";
    }
}

std::string Languagemanager::Get(std::string_view key) {
    return LocalizationFormats::UnescapeLineBreaks(CustomLocalization::Get(key));
}

void Languagemanager::Awake() {
    CustomLocalization::SetLanguage(LanguageNameFor(SystemLocale::Current()));
}

}  // namespace ef::game
