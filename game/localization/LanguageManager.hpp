#pragma once
// LanguageManager: picks the interface language from the system language when its object is
// created (Portuguese, Vietnamese or English on a system set to one of them; Chinese, the
// language the game's texts are written in, for every other language) and offers lookups with
// "\n" sequences turned into line breaks.
//
// Text and Format are what the game's code shows on screen: the translation of a key in the
// selected language, or the key itself when the table has no row for it (so a toast whose text
// is its own key still reads as that text without a table).
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/localization/SystemLanguage.hpp"

namespace ef::game {

class LanguageManager : public ef::Component {
    EF_COMPONENT(LanguageManager)
  public:
    // The language the game's own texts are written in (the shipped table's first column).
    static constexpr const char* kInterfaceLanguage = "Chinese";
    // The table's column name for a system language: "Portuguese", "VietNamese", "English" or
    // "Chinese".
    static const char* LanguageNameFor(SystemLanguage language);
    // Selects the column of the system's language (what Awake does; the game also does it at
    // start, so a run that skips the splash reads the same language).
    static void UseSystemLanguage();
    static std::string Get(std::string_view key);

    static std::string Text(std::string_view key);
    template <typename... A>
    static std::string Format(std::string_view key, const A&... parameters) {
        const std::string text = Text(key);
        try {
            return fmt::format(fmt::runtime(text), parameters...);
        } catch (const std::exception&) {
            return text;
        }
    }

    void Awake() override;
};

}  // namespace ef::game
