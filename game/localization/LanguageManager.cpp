#include "game/localization/LanguageManager.hpp"

#include "game/localization/CustomLocalization.hpp"

namespace ef::game {

const char* LanguageManager::LanguageNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Vietnamese:
            return "VietNamese";
        default:
            return "English";
    }
}

std::string LanguageManager::Get(std::string_view key) {
    return LocalizationFormats::UnescapeLineBreaks(CustomLocalization::Get(key));
}

void LanguageManager::Awake() {
    CustomLocalization::SetLanguage(LanguageNameFor(CurrentSystemLanguage()));
}

}  // namespace ef::game
