#pragma once
// The device's system language, as far as the game cares: the system locale
// (ef::SystemLocale: LC_ALL, then LC_MESSAGES, then LANG) mapped to the languages of the table
// ("pt_BR.UTF-8" -> Portuguese).
#include <string_view>

namespace ef::game {

enum class SystemLanguage { Unknown, English, Portuguese, Vietnamese, Other };

// The language of the system locale.
SystemLanguage CurrentSystemLanguage();
// The language a locale name stands for ("vi_VN.UTF-8", "pt", "Portuguese_Brazil.1252", "C").
SystemLanguage SystemLanguageOf(std::string_view locale);

}  // namespace ef::game
