#pragma once
// The device's system language, as far as the game cares: from the locale environment
// (LC_ALL, then LC_MESSAGES, then LANG; "pt_BR.UTF-8" -> Portuguese).
#include <string_view>

namespace ef::game {

enum class SystemLanguage { Unknown, English, Portuguese, Vietnamese, Other };

class SystemLocale {
  public:
    static SystemLanguage Current();
    // A locale name ("vi_VN.UTF-8", "pt", "Portuguese_Brazil.1252", "C").
    static SystemLanguage Parse(std::string_view locale);
};

}  // namespace ef::game
