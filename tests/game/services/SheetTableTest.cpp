// The spreadsheet CSV rows and the app record fields the loader fills from them.
#include <gtest/gtest.h>

#include "game/services/API.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/SheetTable.hpp"

namespace ef::game {
namespace {

// Each case gives a CSV text and the exact rows expected from it. An empty first cell ends the
// table, even a quoted one: in the first case the line ",e" stops the parse, so "f,g" is never
// read. That stop is a normal end, which is why the error must be empty in all the cases. Empty
// cells further along a row are kept.
TEST(SheetTableTest, RowsFollowTheExportRules) {
    struct Case {
        const char* name;
        const char* csv;
        SheetRows rows;
    };
    const Case cases[] = {
        {"third line starts with a comma", "a,b\r\nc,d\r\n,e\r\nf,g\r\n", {{"a", "b"}, {"c", "d"}}},
        {"carriage returns vanish", "na\rme,x\r\n", {{"name", "x"}}},
        {"short and long rows stay as they are", "a\nb,c,d\n", {{"a"}, {"b", "c", "d"}}},
        {"last line without a line feed", "a,b\nc", {{"a", "b"}, {"c"}}},
        {"empty text", "", {}},
        {"empty first line stops at once", "\na,b\n", {}},
        {"empty cells inside a row", "a,,c,\n", {{"a", "", "c", ""}}},
        {"quoted comma, doubled quote and line feed",
         "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\nz\n",
         {{"x, y", "say \"hi\"", "two\nlines"}, {"z"}}},
        {"a quote inside a cell is text", "ab\"c,d\n", {{"ab\"c", "d"}}},
        {"quoted empty first cell stops", "\"\",x\na\n", {}},
    };
    for (const Case& k : cases) {
        const SheetTable::Parsed p = SheetTable::Parse(k.csv);
        EXPECT_EQ(p.rows, k.rows) << k.name;
        EXPECT_TRUE(p.error.empty()) << k.name;
    }
}

TEST(SheetTableTest, UnbalancedQuoteKeepsTheRowsBeforeItAndSaysWhere) {
    const SheetTable::Parsed p = SheetTable::Parse("a,b\nc,\"open\nd,e\n");
    EXPECT_EQ(p.rows, (SheetRows{{"a", "b"}}));
    EXPECT_NE(p.error.find("unbalanced quote"), std::string::npos);
    EXPECT_NE(p.error.find("line 2"), std::string::npos) << p.error;
}

TEST(SheetTableTest, LoaderTakesTheAppNameFromItsRowAndTheBundleIdFromThisApp) {
    // The installed config is shared by the whole process, so the test ends by installing an empty
    // one to keep this id from later tests.
    ServicesConfig c;
    c.applicationId = "com.emberfrost.test";
    ServicesConfig::Install(c);
    AppInfo record;
    // The last argument is the index of the row to read: 1 skips the header. The bundle id comes
    // from the installed config, not from a cell.
    API::ApplySheetRows(record, {{"header"}, {"Ember & Frost", "x"}}, 1);
    EXPECT_EQ(record.AppName, "Ember & Frost");
    EXPECT_EQ(record.BundleId, "com.emberfrost.test");
    AppInfo untouched;
    // Row 1 does not exist here, so the name stays empty and the header is not taken for data.
    API::ApplySheetRows(untouched, {{"header"}}, 1);
    EXPECT_EQ(untouched.AppName, "");
    EXPECT_EQ(API::SheetUrl("DOC", "12"),
              "https:///spreadsheet/ccc?key=DOC&usp=sharing&output=csv&id=KEY&gid=12");
    ServicesConfig::Install({});
}

}  // namespace
}  // namespace ef::game
