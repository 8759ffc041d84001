/*
 * Answers label lookups from two static stores: a table with one language column selected, and a
 * single-language dictionary used when the table cannot serve. A first lookup or a language change
 * goes through SetLanguage to LoadAndSelect, which calls LoadDictionary only while the table is
 * empty and then finds the language's column in the row "KEY". mLanguageIndex must fit that row,
 * so SetDictionary and LoadCSV recompute it after replacing the table. localizationHasBeenSet
 * tells lookups whether the stored language still has to be applied.
 */
#include "game/localization/CustomLocalization.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/store/Prefs.hpp"

namespace ef::game {
namespace {

constexpr const char* kMobileSuffix = " Mobile";

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    ef::Result<std::string> text = ef::ContentFile::Read(file, ef::ContentFile::kMaxXmlBytes);
    if (!text) {
        std::error_code ec;
        // A missing file is reported by the caller in its own words.
        if (std::filesystem::exists(file, ec))
            ef::log::Warningf("Translations {} not read: {}", file.filename().string(),
                              text.error());
        return std::nullopt;
    }
    return text.take();
}

// A language name is used as a file name: it may not reach outside the localization folder.
bool IsSafeResourceName(std::string_view name) {
    // A leading dot rules out "." and ".."; as separators are refused below, dots further in, as
    // in "a..b", stay part of one file name.
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

}  // namespace

std::optional<std::string> CustomLocalization::ReadTableResource() {
    const auto file = ef::paths::Content(std::string(kTableResource) + ".xml");
    auto text = ReadFile(file);
    if (!text)
        ef::log::Warningf("Translation table {} is missing; labels keep their own texts",
                          file.string());
    return text;
}

std::optional<std::string> CustomLocalization::ReadLanguageResource(std::string_view language) {
    if (!IsSafeResourceName(language)) {
        ef::log::Warningf("\"{}\" cannot name a language file; no translations for it", language);
        return std::nullopt;
    }
    return ReadFile(ef::paths::Content("localization") / (std::string(language) + ".txt"));
}

bool CustomLocalization::LoadDictionary(std::string_view value) {
    if (!localizationHasBeenSet) {
        tableText = loadFunction ? loadFunction("Localization") : ReadTableResource();
        // Set even when nothing was read, so a missing table is not looked for again until Set or
        // Reset clears the flag.
        localizationHasBeenSet = true;
    }
    if (tableText) {
        // Parsed again from the kept text on each call, because LoadAndSelect empties mDictionary
        // for a language without a column and the next language may have one.
        if (auto table =
                LocalizationFormats::ParseTable(*tableText, std::string(kTableResource) + ".xml")) {
            mLanguages = std::move(table->languages);
            mDictionary = std::move(table->rows);
            return true;
        }
    }
    if (value.empty() || loadFunction) return false;
    auto bytes = ReadLanguageResource(value);
    if (!bytes) return false;
    Set(value, LocalizationFormats::ReadDictionary(*bytes));
    return true;
}

bool CustomLocalization::LoadAndSelect(std::string_view value) {
    if (!value.empty()) {
        if (mDictionary.empty() && !LoadDictionary(value)) return false;
        if (auto it = mDictionary.find("KEY"); it != mDictionary.end()) {
            const auto& names = it->second;
            if (auto at = std::find(names.begin(), names.end(), value); at != names.end()) {
                // Get would otherwise answer keys missing from the table with entries of the
                // former language.
                mOldDictionary.clear();
                mLanguageIndex = static_cast<int>(at - names.begin());
                mLanguage = std::string(value);
                ef::Prefs::SetString(kLanguageKey, value);
                return true;
            }
        }
    }
    // No column matched. A single-language dictionary, perhaps just installed by LoadDictionary,
    // still answers lookups; without one the table is emptied, so labels get "" rather than
    // another language's text.
    if (!mOldDictionary.empty()) return true;
    mOldDictionary.clear();
    mDictionary.clear();
    if (value.empty()) ef::Prefs::DeleteKey(kLanguageKey);
    return false;
}

std::string CustomLocalization::language() {
    if (mLanguage.empty()) {
        const std::string fallback = mLanguages.empty() ? kDefaultLanguage : mLanguages.front();
        mLanguage = ef::Prefs::GetString(kLanguageKey, fallback);
        LoadAndSelect(mLanguage);
        ef::log::Infof("Language: {}", mLanguage);
    }
    return mLanguage;
}

void CustomLocalization::SetLanguage(std::string_view name) {
    if (name.empty() || name == mLanguage) return;
    // The name stays current even when LoadAndSelect fails, so repeating the call with it does
    // nothing.
    mLanguage = std::string(name);
    LoadAndSelect(name);
}

void CustomLocalization::EnsureLoaded() {
    if (!localizationHasBeenSet) SetLanguage(ef::Prefs::GetString(kLanguageKey, kDefaultLanguage));
}

std::string CustomLocalization::Get(std::string_view key) {
    EnsureLoaded();
    // For "Play" the order is "Play Mobile", then "Play", each tried in the selected column and
    // then in the single-language dictionary.
    for (const std::string& k : {std::string(key) + kMobileSuffix, std::string(key)}) {
        // Set leaves the table in place with the index at -1; without this test a row found there
        // would end the try before mOldDictionary is asked.
        if (mLanguageIndex != -1) {
            if (auto it = mDictionary.find(k); it != mDictionary.end()) {
                // A row shorter than the selected column falls through to the next try.
                if (static_cast<size_t>(mLanguageIndex) < it->second.size())
                    return LocalizationFormats::UnescapeLineBreaks(it->second[mLanguageIndex]);
                continue;
            }
        }
        if (auto it = mOldDictionary.find(k); it != mOldDictionary.end())
            return LocalizationFormats::UnescapeLineBreaks(it->second);
    }
    return {};
}

bool CustomLocalization::Exists(std::string_view key) {
    EnsureLoaded();
    // Only the key is checked, not the selected column, so a row too short for the language exists
    // here while Get may give "".
    for (const std::string& k : {std::string(key) + kMobileSuffix, std::string(key)})
        if (mDictionary.count(k) || mOldDictionary.count(k)) return true;
    return false;
}

std::string CustomLocalization::FormatText(const std::string& text, fmt::format_args args) {
    try {
        return fmt::vformat(text, args);
    } catch (const std::exception& e) {
        ef::log::Warningf("Translation \"{}\" cannot be formatted ({}); shown as it is", text,
                          e.what());
        return text;
    }
}

void CustomLocalization::Reindex() {
    // Starting from no column keeps an index into the previous table from surviving when the new
    // header lacks the language.
    mLanguageIndex = -1;
    if (mLanguage.empty()) return;
    if (auto it = mDictionary.find("KEY"); it != mDictionary.end()) {
        const auto& names = it->second;
        if (auto at = std::find(names.begin(), names.end(), mLanguage); at != names.end())
            mLanguageIndex = static_cast<int>(at - names.begin());
    }
}

void CustomLocalization::SetDictionary(Dictionary dictionary) {
    mDictionary = std::move(dictionary);
    // Keeps the next lookup from going on to select the stored language. With no current language,
    // no column is selected until language() or SetLanguage names one.
    localizationHasBeenSet = true;
    auto it = mDictionary.find("KEY");
    mLanguages = it != mDictionary.end() ? it->second : std::vector<std::string>{};
    Reindex();
}

const std::vector<std::string>& CustomLocalization::knownLanguages() {
    if (!localizationHasBeenSet && mDictionary.empty())
        LoadDictionary(ef::Prefs::GetString(kLanguageKey, kDefaultLanguage));
    return mLanguages;
}

void CustomLocalization::Load(const TextAsset& asset) {
    Set(asset.name, LocalizationFormats::ReadDictionary(asset.bytes));
}

void CustomLocalization::Set(std::string_view languageName, std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Set(languageName, LocalizationFormats::ReadDictionary(text));
}

void CustomLocalization::Set(std::string_view languageName, std::string_view) {
    Set(languageName, LanguageDictionary{});
}

void CustomLocalization::Set(std::string_view languageName, const LanguageDictionary& dictionary) {
    mLanguage = std::string(languageName);
    // The stored name must equal mLanguage: with the flag cleared below, the next lookup passes it
    // to SetLanguage, which returns at once for the current name instead of replacing these
    // entries.
    ef::Prefs::SetString(kLanguageKey, languageName);
    mOldDictionary = dictionary;
    localizationHasBeenSet = false;
    mLanguageIndex = -1;
    mLanguages = {std::string(languageName)};
}

bool CustomLocalization::LoadCSV(std::string_view bytes) {
    auto table = LocalizationFormats::ReadCSV(bytes);
    if (!table) {
        ef::log::Errorf("Translation table (CSV) not loaded: {}; the dictionary is unchanged",
                        table.error());
        return false;
    }
    mLanguages = std::move(table->languages);
    mDictionary = std::move(table->rows);
    Reindex();
    return true;
}

void CustomLocalization::Reset() {
    loadFunction = nullptr;
    mDictionary.clear();
    mOldDictionary.clear();
    mLanguages.clear();
    mLanguageIndex = -1;
    mLanguage.clear();
    localizationHasBeenSet = false;
    tableText.reset();
}

}  // namespace ef::game
