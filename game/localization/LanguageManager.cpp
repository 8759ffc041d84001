/*
 * Maps the system language to a table column name, selects it through CustomLocalization, and
 * wraps lookups so that a key without text is shown as itself.
 */
#include "game/localization/LanguageManager.hpp"

#include "game/localization/CustomLocalization.hpp"

namespace ef::game {

const char* LanguageManager::LanguageNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Vietnamese:
            // Must match the table's column name letter for letter, since the column is found by
            // exact comparison.
            return "VietNamese";
        case SystemLanguage::English:
            return "English";
        default:
            return kInterfaceLanguage;
    }
}

void LanguageManager::UseSystemLanguage() {
    CustomLocalization::SetLanguage(LanguageNameFor(CurrentSystemLanguage()));
}

std::string LanguageManager::Get(std::string_view key) {
    return LocalizationFormats::UnescapeLineBreaks(CustomLocalization::Get(key));
}

std::string LanguageManager::Text(std::string_view key) {
    std::string text = Get(key);
    return text.empty() ? std::string(key) : text;
}

void LanguageManager::Awake() {
    UseSystemLanguage();
}

}  // namespace ef::game
