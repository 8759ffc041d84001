#pragma once
// CustomLocalization: the static translation dictionary of the interface labels.
//
// Two forms: the table (mDictionary: key -> one value per language column, from the shipped
// resource "Language" = content/Language.xml, or from LoadCSV) with one column selected, and a
// single-language dictionary (mOldDictionary, from content/localization/<language>.txt) used
// when the table cannot be read. The selected language is remembered in the settings store
// under "Language". Lookups try key + " Mobile" first, then key; nothing found gives "".
//
// Main thread only. Reset() puts every field back to its start value (tests, a new runtime).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/localization/LocalizationFormats.hpp"

namespace ef::game {

// A named text resource (its bytes, and the name it was loaded by).
struct TextAsset {
    std::string name;
    std::string bytes;
};

class CustomLocalization {
  public:
    using Dictionary = LocalizationFormats::Dictionary;
    using LanguageDictionary = LocalizationFormats::LanguageDictionary;

    static constexpr const char* kLanguageKey = "Language";    // settings-store key
    static constexpr const char* kTableResource = "Language";  // content/Language.xml
    static constexpr const char* kDefaultLanguage = "English";

    // Optional replacement loader: when set it is asked for "Localization" instead of reading
    // the shipped table (and single-language files are then not read). None means absent.
    static inline std::function<std::optional<std::string>(const std::string& name)> loadFunction;

    // The selected language; when none is selected yet, the stored one (default: the first
    // known language, or kDefaultLanguage) is loaded and selected first.
    static std::string language();
    // A non-empty name different from the current one becomes current and is loaded and selected.
    static void SetLanguage(std::string_view name);

    static std::string Get(std::string_view key);
    static std::string Localize(std::string_view key) { return Get(key); }
    // Get(key) formatted with {0}, {1} ... (a text that does not format is returned as it is).
    template <typename... A>
    static std::string Format(std::string_view key, const A&... parameters) {
        return FormatText(Get(key), fmt::make_format_args(parameters...));
    }
    static bool Exists(std::string_view key);
    static bool isActive() { return true; }

    static const Dictionary& dictionary() { return mDictionary; }
    static void SetDictionary(Dictionary dictionary);
    static const std::vector<std::string>& knownLanguages();

    // Single-language installs: mOldDictionary becomes the file's (or given) entries.
    static void Load(const TextAsset& asset);  // the language name is the asset's name
    static void Set(std::string_view languageName, std::span<const std::uint8_t> bytes);
    static void Set(std::string_view languageName, const LanguageDictionary& dictionary);
    static void Set(std::string_view languageName,
                    std::string_view xmlText);  // installs an empty one

    // The table in comma-separated form; false (nothing changed) when it cannot be read.
    static bool LoadCSV(std::string_view bytes);
    static bool LoadCSV(const TextAsset& asset) { return LoadCSV(asset.bytes); }

    static bool LoadDictionary(std::string_view value);
    static bool LoadAndSelect(std::string_view value);

    // State, for callers that need to know how a lookup will be answered.
    static int languageIndex() { return mLanguageIndex; }
    static bool LocalizationHasBeenSet() { return localizationHasBeenSet; }
    static void Reset();

  private:
    static std::string FormatText(const std::string& text, fmt::format_args args);
    static std::optional<std::string> ReadTableResource();
    static std::optional<std::string> ReadLanguageResource(std::string_view language);
    static void EnsureLoaded();
    static void Reindex();

    static inline Dictionary mDictionary;
    static inline LanguageDictionary mOldDictionary;
    static inline std::vector<std::string> mLanguages;
    static inline int mLanguageIndex = -1;
    static inline std::string mLanguage;
    static inline bool localizationHasBeenSet = false;
    // The shipped table's text as read once, so that the table can be rebuilt after a
    // language without a column emptied it.
    static inline std::optional<std::string> tableText;
};

}  // namespace ef::game
