/*
 * Feeds literal text to the three parsers of LocalizationFormats: the XML table, the
 * single-language lines and the CSV table. The two table parsers yield a language list and rows by
 * key, where the KEY row stays among the rows and short rows are not padded. They refuse bad input
 * differently: ParseTable logs a warning and returns nothing, while ReadCSV hands back an error
 * text. A repeated key in a table is logged and its first row kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/localization/LocalizationFormats.hpp"
#include "tests/game/localization/LocalizationFixture.hpp"

namespace ef::game::test {
namespace {

using Strings = std::vector<std::string>;

// The parsers take their text as an argument, so no settings store or content folder is set up,
// only captured logs.
class localization_Formats : public ::testing::Test {
  protected:
    localization_Formats() { ef::log::SetConsoleEnabled(false); }
    ef::log::LogCapture logs;
};

TEST_F(localization_Formats, TheTableKeepsColumnsCommentsAndMarkup) {
    auto table = LocalizationFormats::ParseTable(R"(<?xml version="1.0"?>
<Localization>
  <!-- a comment row is skipped -->
  <Row key="KEY"><E>English</E><P>Portuguese</P></Row>
  <Row key="Rich"><E>Get <b>3</b> coins</E><P>Ganhe <b>3</b> moedas</P></Row>
  <Row key="Gap"><!-- no English yet --><P>Só português</P></Row>
  <Row key="Short"><E>Only English</E></Row>
</Localization>)");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->languages, (Strings{"English", "Portuguese"}));
    EXPECT_EQ(table->rows.at("KEY"), (Strings{"English", "Portuguese"}));
    // Markup inside a cell is kept as part of its text.
    EXPECT_EQ(table->rows.at("Rich"), (Strings{"Get <b>3</b> coins", "Ganhe <b>3</b> moedas"}));
    // A comment inside a row holds its column as an empty cell, which keeps "Só português" under
    // Portuguese. A comment between rows adds nothing, so four rows remain, KEY among them.
    EXPECT_EQ(table->rows.at("Gap"), (Strings{"", "Só português"}));
    EXPECT_EQ(table->rows.at("Short"), (Strings{"Only English"}));
    EXPECT_EQ(table->rows.size(), 4u);
}

TEST_F(localization_Formats, RowsWithoutAKeyOrWithARepeatedKeyAreLoggedAndSkipped) {
    auto table = LocalizationFormats::ParseTable(R"(<?xml version="1.0"?>
<T>
  <Row key="KEY"><E>English</E></Row>
  <Row><E>no key</E></Row>
  <Row key="Play"><E>Play</E></Row>
  <Row key="Play"><E>Again</E></Row>
  <Row key="Shop"><E>Shop</E></Row>
</T>)");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows.at("Play"), Strings{"Play"});
    EXPECT_EQ(table->rows.at("Shop"), Strings{"Shop"});
    // KEY, Play and Shop are left.
    EXPECT_EQ(table->rows.size(), 3u);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "Node: <Row><E>no key</E></Row>"));
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "Node: <Row key=\"Play\"><E>Again</E></Row>"));
}

TEST_F(localization_Formats, DocumentsThatAreNoTableAreRefusedWithTheReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    // The last case has two nodes below the root, so it is not refused for having too few, but
    // both are comments and neither is a row.
    const Case cases[] = {
        {"", "not valid XML"},
        {"<?xml version=\"1.0\"?><T><Row key=\"KEY\">", "not valid XML"},
        {"<T><Row key=\"KEY\"><E>English</E></Row><Row key=\"a\"><E>a</E></Row></T>",
         "declaration followed by"},
        {"<?xml version=\"1.0\"?><T/>", "needs the language row and at least one more row"},
        {"<?xml version=\"1.0\"?><T><Row key=\"KEY\"><E>English</E></Row></T>",
         "at least one more row"},
        {"<?xml version=\"1.0\"?><T><!-- a --><!-- b --></T>", "holds no rows"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since some expect the same reason and an earlier warning would
        // satisfy the check.
        logs.Clear();
        EXPECT_FALSE(LocalizationFormats::ParseTable(c.xml)) << c.xml;
        EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, c.reason)) << c.xml;
        EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "Translation table Language.xml: "))
            << "names the file";
    }
}

TEST_F(localization_Formats, SingleLanguageLines) {
    const auto dict = LocalizationFormats::ReadDictionary(
        "\xEF\xBB\xBF"
        "Play = Jogar\r\n"
        "\r\n\t\t  Shop=Loja  \n"  // leading control characters before a line are skipped
        "// Coins = commented out\n"
        "no equals sign\n"
        "=no key\n"
        "no value=\n"
        "Formula = a=b\n"  // split at the first '='
        "Goal = Chave\\nporta\n"
        "Play = Jogar agora\n"  // a later line replaces the earlier one
        "Bad = \xC3(\xFF\n");   // broken UTF-8 is replaced, not passed on
    EXPECT_EQ(dict.at("Play"), "Jogar agora");
    EXPECT_EQ(dict.at("Shop"), "Loja");
    EXPECT_EQ(dict.at("Formula"), "a=b");
    EXPECT_EQ(dict.at("Goal"), "Chave\nporta");
    // The byte C3 opens a two-byte sequence that "(" cannot complete, so it becomes U+FFFD and "("
    // is kept. FF is never valid in UTF-8 and becomes another U+FFFD.
    EXPECT_EQ(dict.at("Bad"), "\xEF\xBF\xBD(\xEF\xBF\xBD");
    EXPECT_EQ(dict.count("// Coins"), 0u);
    // Play, Shop, Formula, Goal and Bad. Had the byte order mark stayed on the first line, its key
    // would differ from "Play" and make a sixth entry. The comment and the lines lacking an equals
    // sign, a key or a value add none.
    EXPECT_EQ(dict.size(), 5u);
}

TEST_F(localization_Formats, CsvQuotingAndLineBreaks) {
    auto table = LocalizationFormats::ReadCSV(
        "KEY,English,Portuguese\r\n"
        "Hello,\"Hello, friend\",\"Olá, amigo\"\n"
        "Quote,\"Say \"\"hi\"\"\",\"Diga \"\"oi\"\"\"\n"
        "Multi,\"line one\nline two\",\"linha um\r\nlinha dois\"\n"
        "Escaped,a\\nb,c\\nd\n"
        "Short,only\n"
        "\n"
        "lonely\n"
        "Trailing,x,");
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_EQ(table->languages, (Strings{"English", "Portuguese"}));
    EXPECT_EQ(table->rows.at("KEY"), (Strings{"English", "Portuguese"}));
    EXPECT_EQ(table->rows.at("Hello"), (Strings{"Hello, friend", "Olá, amigo"}));
    EXPECT_EQ(table->rows.at("Quote"), (Strings{"Say \"hi\"", "Diga \"oi\""}));
    // A quoted field may span lines, and the CRLF inside it is stored as a plain line feed.
    EXPECT_EQ(table->rows.at("Multi"), (Strings{"line one\nline two", "linha um\nlinha dois"}));
    EXPECT_EQ(table->rows.at("Escaped"), (Strings{"a\nb", "c\nd"}));
    EXPECT_EQ(table->rows.at("Short"), Strings{"only"});
    // The text ends right after the comma, and the empty last cell still counts.
    EXPECT_EQ(table->rows.at("Trailing"), (Strings{"x", ""}));
    EXPECT_EQ(table->rows.count("lonely"), 0u);  // one cell: no entry
    // KEY is one of the seven; the blank line and "lonely" are not.
    EXPECT_EQ(table->rows.size(), 7u);
}

// Whatever the header's first cell says, its row is stored under KEY, so both texts give equal
// tables.
TEST_F(localization_Formats, CsvHeaderFirstCellIsAlwaysKEY) {
    auto a = LocalizationFormats::ReadCSV("KEY,English,Portuguese\nPlay,Play,Jogar\n");
    auto b = LocalizationFormats::ReadCSV(
        "Keys (do not translate),English,Portuguese\nPlay,Play,Jogar\n");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->languages, b->languages);
    EXPECT_EQ(a->rows, b->rows);
    EXPECT_EQ(b->rows.count("KEY"), 1u);
}

TEST_F(localization_Formats, CsvThatCannotBeATableIsRefused) {
    struct Case {
        const char* csv;
        const char* reason;
    };
    const Case cases[] = {
        {"", "empty"},
        {"KEY\nPlay,Play\n", "single cell"},
        {"KEY,English\nPlay,\"Play\nShop,Shop\n", "quoted field opened on line 2 never closes"},
    };
    for (const Case& c : cases) {
        auto t = LocalizationFormats::ReadCSV(c.csv);
        ASSERT_FALSE(t.ok()) << c.csv;
        EXPECT_NE(t.error().find(c.reason), std::string::npos) << t.error();
    }
}

// A repeated key costs only its own row: the table is still returned.
TEST_F(localization_Formats, CsvRepeatedKeysAreLoggedAndTheFirstKept) {
    auto t = LocalizationFormats::ReadCSV("KEY,English\nPlay,Play\nPlay,Again\n");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->rows.at("Play"), Strings{"Play"});
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error,
                              "Unable to add 'Play' to the Localization dictionary.\n"));
}

}  // namespace
}  // namespace ef::game::test
