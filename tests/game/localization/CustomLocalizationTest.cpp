/*
 * Checks how CustomLocalization finds its texts and which language it uses. A lookup loads on
 * first use: it takes the stored language or falls back to English, reads Language.xml, and turns
 * to the single-language file under localization when there is no usable table. Get then tries the
 * key's " Mobile" row before the plain one. This is static state, so a test that wants to start
 * over calls Reset and deals with the stored preference separately.
 */
#include "tests/game/localization/LocalizationFixture.hpp"

#include <set>

#include "game/localization/LanguageManager.hpp"

namespace ef::game::test {
namespace {

using localization_Lookup = LocalizationFixture;
using localization_Loading = LocalizationFixture;
using localization_ShippedTable = LocalizationFixture;

// Columns follow the KEY row, so Portuguese is index 1 and VietNamese index 2. "Shop Mobile" has
// one cell and "Shop" has two: English stops at the first row, Portuguese falls through to the
// second, and VietNamese runs past the end of both and gets an empty string.
TEST_F(localization_Lookup, MobileRowsWinAndShortRowsFallThroughToThePlainKey) {
    UseScratchContent();
    WriteScratch("Language.xml", kSmallTable);
    CustomLocalization::SetLanguage("English");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Tap to play");
    EXPECT_EQ(CustomLocalization::Get("Shop"), "Store");
    // The table holds a backslash followed by n, which comes out as a real line break.
    EXPECT_EQ(CustomLocalization::Get("Goal"), "Key\ndoor");

    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Toque para jogar");
    EXPECT_EQ(CustomLocalization::Get("Shop"), "Loja");  // "Shop Mobile" has no Portuguese

    CustomLocalization::SetLanguage("VietNamese");
    EXPECT_EQ(CustomLocalization::Get("Shop"), "");  // neither row reaches the third column
    EXPECT_EQ(CustomLocalization::Localize("Play"), "Chạm để chơi");
    EXPECT_EQ(CustomLocalization::Format("Coins", 25), "25 xu");
    EXPECT_EQ(CustomLocalization::Get("Nope"), "");
    // Exists asks about the row, not the column: "Shop" is there although its VietNamese text is
    // empty.
    EXPECT_TRUE(CustomLocalization::Exists("Shop"));
    EXPECT_TRUE(CustomLocalization::Exists("Play Mobile"));
    EXPECT_FALSE(CustomLocalization::Exists("Nope"));
    EXPECT_EQ(ef::Prefs::GetString("Language"), "VietNamese");
}

// The last brace never closes. The whole text comes back as it was, with even the valid {0} left
// unfilled, and a warning is logged.
TEST_F(localization_Lookup, FormatKeepsATextThatDoesNotFormat) {
    CustomLocalization::Set("English",
                            CustomLocalization::LanguageDictionary{{"Broken", "{0} and {"}});
    EXPECT_EQ(CustomLocalization::Format("Broken", 3), "{0} and {");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "cannot be formatted"));
}

TEST_F(localization_Lookup, TheStoredLanguageIsUsedAndRemembered) {
    UseScratchContent();
    WriteScratch("Language.xml", kSmallTable);
    ef::Prefs::SetString("Language", "Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Shop"), "Loja");
    EXPECT_EQ(CustomLocalization::language(), "Portuguese");
    EXPECT_EQ(CustomLocalization::knownLanguages(),
              (std::vector<std::string>{"English", "Portuguese", "VietNamese"}));

    // Both steps are needed to imitate a first start: Reset drops the loaded state, and deleting
    // the preference leaves no language to pick up.
    CustomLocalization::Reset();
    ef::Prefs::DeleteKey("Language");
    EXPECT_EQ(CustomLocalization::language(), "English");  // nothing stored
    EXPECT_EQ(CustomLocalization::Get("Goal"), "Key\ndoor");
}

// An index of -1 marks a language that the KEY row lacks. Lookups then return empty strings, which
// UICustomLocalize answers by keeping the authored text.
TEST_F(localization_Lookup, ALanguageWithoutAColumnLeavesLabelsAloneUntilAKnownOneIsChosen) {
    UseScratchContent();
    WriteScratch("Language.xml", kSmallTable);
    CustomLocalization::SetLanguage("Klingon");
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    EXPECT_EQ(CustomLocalization::languageIndex(), -1);
    // Choosing a language the table knows brings the translations back.
    CustomLocalization::SetLanguage("English");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Tap to play");
}

TEST_F(localization_Loading, WithoutATableTheSingleLanguageFileIsRead) {
    UseScratchContent();
    WriteScratch("localization/Portuguese.txt", "Play = Jogar\nGoal = Chave\\nporta\n");
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "Language.xml is missing"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
    EXPECT_EQ(CustomLocalization::Get("Goal"), "Chave\nporta");
    // The file covers one language, so that is the only one known.
    EXPECT_EQ(CustomLocalization::knownLanguages(), std::vector<std::string>{"Portuguese"});
    EXPECT_EQ(ef::Prefs::GetString("Language"), "Portuguese");
}

// No language is set here, so the default, English, decides which file is read.
TEST_F(localization_Loading, ATableWithoutRowsFallsBackToTheSingleLanguageFile) {
    UseScratchContent();
    WriteScratch("Language.xml", "<?xml version=\"1.0\"?>\n<Localization>\n</Localization>\n");
    WriteScratch("localization/English.txt", "Play = Play now\n");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play now");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "needs the language row"));
}

TEST_F(localization_Loading, NothingToReadGivesEmptyLookups) {
    UseScratchContent();
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    EXPECT_FALSE(CustomLocalization::Exists("Play"));
}

// From the localization folder this name leads to the secret.txt just written, so the empty lookup
// comes from refusing the name and not from a missing file.
TEST_F(localization_Loading, ALanguageNameNeverReachesOutsideTheLocalizationFolder) {
    UseScratchContent();
    WriteScratch("secret.txt", "Play = leaked\n");
    CustomLocalization::SetLanguage("../secret");
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "cannot name a language file"));
}

// The loader takes the place of the files: it is asked once, for "Localization", and its table is
// used although English.txt is there.
TEST_F(localization_Loading, AReplacementLoaderIsAskedForLocalizationOnly) {
    UseScratchContent();
    WriteScratch("localization/English.txt", "Play = from the file\n");
    std::vector<std::string> asked;
    CustomLocalization::loadFunction = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return std::string(kSmallTable);
    };
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Shop"), "Loja");
    EXPECT_EQ(asked, std::vector<std::string>{"Localization"});

    // A loader with no table: the single-language files are not read either.
    CustomLocalization::Reset();
    CustomLocalization::loadFunction = [](const std::string&) -> std::optional<std::string> {
        return {};
    };
    EXPECT_FALSE(CustomLocalization::LoadDictionary("English"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
}

TEST_F(localization_Loading, InstalledDictionariesAndCsvTables) {
    // The asset's name serves as the language and its lines become the dictionary.
    CustomLocalization::Load(TextAsset{"Portuguese", "Play = Jogar\n"});
    EXPECT_EQ(CustomLocalization::language(), "Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
    const std::string bytes = "Play = Chơi\n";
    CustomLocalization::Set(
        "VietNamese", std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Chơi");
    // This text has no "key = value" line, so it yields an empty dictionary, and the "Play"
    // installed before does not show through.
    CustomLocalization::Set("English", std::string_view("<xml/>"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "");

    CustomLocalization::Reset();
    ef::Prefs::SetString("Language", "Portuguese");
    // LoadCSV is given no language, so the stored preference picks the column.
    ASSERT_TRUE(CustomLocalization::LoadCSV("Key,English,Portuguese\nPlay,Play,Jogar\n"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");

    // A broken CSV leaves the installed table as it was.
    EXPECT_FALSE(CustomLocalization::LoadCSV(TextAsset{"Broken", "KEY,English\nPlay,\"Play\n"}));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "Translation table (CSV) not loaded"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");

    // The language is still Portuguese, so the second column of the new table answers.
    CustomLocalization::SetDictionary(
        {{"KEY", {"English", "Portuguese"}}, {"Play", {"Go", "Vai"}}});
    EXPECT_EQ(CustomLocalization::Get("Play"), "Vai");
}

// An empty name deselects: the call returns false and removes the stored key, which leaves the
// default for the next load.
TEST_F(localization_Loading, SelectingNothingForgetsTheStoredLanguage) {
    ef::Prefs::SetString("Language", "Portuguese");
    EXPECT_FALSE(CustomLocalization::LoadAndSelect(""));
    EXPECT_FALSE(ef::Prefs::HasKey("Language"));
}

// The shipped table: the interface's Chinese and three translations, every row in each.
TEST_F(localization_ShippedTable, NamesTheFourLanguagesAndTranslatesEveryRow) {
    CustomLocalization::SetLanguage("English");
    const auto& table = CustomLocalization::dictionary();
    ASSERT_EQ(table.count("KEY"), 1u) << "content/Language.xml did not load";
    EXPECT_EQ(table.at("KEY"),
              (std::vector<std::string>{"Chinese", "English", "Portuguese", "VietNamese"}));
    // Rows skipped for a missing or repeated key are logged with this prefix, so its absence means
    // that no shipped row was dropped for either reason.
    EXPECT_FALSE(logs.Contains(ef::log::Level::Error, "Node: "));
    for (const auto& [key, values] : table) {
        ASSERT_EQ(values.size(), 4u) << key;
        for (const std::string& v : values) EXPECT_FALSE(v.empty()) << key;
    }
    // Indexes 1, 2 and 3 are English, Portuguese and VietNamese, and a key counts when its English
    // text differs from both others. Of 100 rows more than 90, so at least 91, must count, which
    // leaves room for words that are spelled alike.
    std::set<std::string> columnsDiffer;
    for (const auto& [key, values] : table)
        if (values[1] != values[2] && values[1] != values[3]) columnsDiffer.insert(key);
    EXPECT_GT(columnsDiffer.size(), table.size() * 9 / 10)
        << "most labels read differently in each language";

    for (const char* key :
         {"Play", "Settings", "Music", "Sound", "Shop", "Skins", "Pets", "LuckySpin", "DailyReward",
          "DailyMissions", "Resume", "Replay", "Revive", "Victory", "Claim", "NoThanks", "Fight",
          "Upgrade", "Loading"})
        EXPECT_TRUE(CustomLocalization::Exists(key)) << key;

    EXPECT_EQ(CustomLocalization::Get("TapToPlay"), "Tap to play");  // the " Mobile" row
    CustomLocalization::SetLanguage("Chinese");
    // Get hands out the placeholder untouched; filling it is left to Format.
    EXPECT_EQ(CustomLocalization::Get("LevelNumber"), "关卡 {0}");
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
    CustomLocalization::SetLanguage("VietNamese");
    EXPECT_EQ(CustomLocalization::Get("Settings"), "Cài đặt");
    EXPECT_EQ(LanguageManager::Get("TutorialGoal"),
              "Mỗi nhân vật cần chìa khóa\nvà cánh cửa của riêng mình");
}

}  // namespace
}  // namespace ef::game::test
