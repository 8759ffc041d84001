/*
 * Maps a locale name to a language by its lower-cased part before the first separator, accepting
 * both codes and English names.
 */
#include "game/localization/SystemLanguage.hpp"

#include <string>

#include "engine/platform/SystemLocale.hpp"

namespace ef::game {

SystemLanguage CurrentSystemLanguage() {
    return SystemLanguageOf(SystemLocale::Name());
}

SystemLanguage SystemLanguageOf(std::string_view locale) {
    // Without a separator, find_first_of returns npos and substr keeps everything: "pt" stays
    // "pt", while "Portuguese_Brazil.1252" becomes "Portuguese".
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    std::string lower;
    for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::Unknown;
    if (lower == "en" || lower == "english") return SystemLanguage::English;
    if (lower == "pt" || lower == "portuguese") return SystemLanguage::Portuguese;
    if (lower == "vi" || lower == "vietnamese") return SystemLanguage::Vietnamese;
    return SystemLanguage::Other;
}

}  // namespace ef::game
