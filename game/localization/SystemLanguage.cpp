/*
 * Reduces the first non-empty locale variable to one of a few languages; an unlisted language
 * becomes Other, a neutral or absent locale Unknown.
 */
#include "game/localization/SystemLanguage.hpp"

#include <cstdlib>
#include <string>

namespace ef::game {

SystemLanguage SystemLocale::Current() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to nothing counts as unset.
        if (value && *value) return Parse(value);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLocale::Parse(std::string_view locale) {
    // Cuts at the first separator: "Portuguese_Brazil.1252" leaves "Portuguese", and a name
    // without one stays whole.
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
