#pragma once
// LanguageManager: picks the interface language from the system language when its object is
// created (Portuguese, Vietnamese, or English for every other language) and offers lookups
// with "\n" sequences turned into line breaks.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "game/localization/SystemLanguage.hpp"

namespace ef::game {

class LanguageManager : public ef::Component {
    EF_COMPONENT(LanguageManager)
  public:
    // The table's column name for a system language: "Portuguese", "VietNamese" or "English".
    static const char* LanguageNameFor(SystemLanguage language);
    static std::string Get(std::string_view key);

    void Awake() override;
};

}  // namespace ef::game
