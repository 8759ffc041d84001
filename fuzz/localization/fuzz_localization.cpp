// libFuzzer entry point for the translation readers: any bytes read as the XML table, as a
// single-language file or as a CSV table must give a table, a dictionary or a refusal, never a
// crash, a hang or unbounded memory. The first byte picks the reader so one corpus serves all
// three.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "game/localization/LocalizationFormats.hpp"

namespace {

// Every lookup a caller could make on what was read.
void Walk(const ef::game::LocalizationFormats::Table& t) {
    for (const auto& [key, values] : t.rows)
        for (const std::string& v : values)
            (void)ef::game::LocalizationFormats::UnescapeLineBreaks(v);
    (void)t.languages.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ef::log::SetConsoleEnabled(false);  // rejected rows log a line each
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using ef::game::LocalizationFormats;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            if (auto table = LocalizationFormats::ParseTable(text)) Walk(*table);
            break;
        case 1:
            for (const auto& [key, value] : LocalizationFormats::ReadDictionary(text))
                (void)(key.size() + value.size());
            break;
        default:
            if (auto table = LocalizationFormats::ReadCSV(text); table.ok()) Walk(*table);
            break;
    }
    return 0;
}
