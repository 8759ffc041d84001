#pragma once
// SheetTable: the rows of a published spreadsheet's CSV export.
//
// Carriage returns are dropped; rows end at line feeds; cells are separated by commas. A cell
// may be quoted ("a, b" is one cell; "" inside quotes is one quote; a quoted cell may span line
// feeds), the way spreadsheet exports write cells that contain those characters. Rows are read
// until the first row whose first cell is empty; that row and everything after it are not
// returned.
//
// A quote that is never closed leaves the rest of the text unreadable: the rows before the row
// it starts in are returned and `error` says where the quote opened.
#include <string>
#include <string_view>
#include <vector>

namespace ef::game {

using SheetRows = std::vector<std::vector<std::string>>;

class SheetTable {
  public:
    struct Parsed {
        SheetRows rows;
        std::string error;  // empty when the whole text was readable
    };

    static Parsed Parse(std::string_view csv);
};

}  // namespace ef::game
