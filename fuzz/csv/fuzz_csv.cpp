// libFuzzer entry point: any text given to the spreadsheet reader must give rows (and maybe a
// message), never a crash or a hang; and what it says must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/SheetTable.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ef::game::SheetTable::Parsed parsed = ef::game::SheetTable::Parse(text);
    size_t cells = 0;
    for (const auto& row : parsed.rows) {
        // A returned row always has a first cell, and it is never empty.
        if (row.empty() || row.front().empty()) std::abort();
        for (const auto& cell : row) {
            if (cell.find('\r') != std::string::npos) std::abort();
            cells += cell.size();
        }
    }
    // Cells only ever hold characters of the input.
    if (cells > size) std::abort();
    return 0;
}
