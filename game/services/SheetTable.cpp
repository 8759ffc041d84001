#include "game/services/SheetTable.hpp"

#include <fmt/format.h>

namespace ef::game {

SheetTable::Parsed SheetTable::Parse(std::string_view csv) {
    Parsed out;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;       // inside a quoted cell
    bool cellStarted = false;  // the current cell has had a character or a quote
    int line = 1;
    int quoteLine = 0;

    // Ends the current row; answers false when it is the row that stops the table.
    auto finishRow = [&]() {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
        if (row.front().empty()) return false;
        out.rows.push_back(std::move(row));
        row.clear();
        return true;
    };

    int rowStartLine = 1;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '\r') continue;
        if (quoted) {
            if (c == '"') {
                if (i + 1 < csv.size() && csv[i + 1] == '"') {
                    cell.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell.push_back(c);
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote opens a quoted part only at the start of a cell; elsewhere it is text.
                if (!cellStarted) {
                    quoted = true;
                    quoteLine = line;
                    cellStarted = true;
                } else {
                    cell.push_back(c);
                }
                break;
            case ',':
                row.push_back(std::move(cell));
                cell.clear();
                cellStarted = false;
                break;
            case '\n':
                ++line;
                if (!finishRow()) return out;
                rowStartLine = line;
                break;
            default:
                cell.push_back(c);
                cellStarted = true;
        }
    }
    if (quoted) {
        out.error = fmt::format(
            "unbalanced quote: the quoted cell opened on line {} never closes; "
            "rows from line {} on were dropped",
            quoteLine, rowStartLine);
        return out;
    }
    // A last row without a line feed still counts; an empty tail does not.
    if (!row.empty() || cellStarted || !cell.empty()) finishRow();
    return out;
}

}  // namespace ef::game
