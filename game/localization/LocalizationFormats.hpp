#pragma once
// LocalizationFormats: the readers of the three translation formats, free of any state so
// that they can be tested and fuzzed alone. CustomLocalization installs what they read.
//
// Table (XML, the shipped content/Language.xml):
//   <?xml version="1.0" encoding="utf-8"?>
//   <Localization>
//     <Row key="KEY"><E>English</E><P>Portuguese</P></Row>      first row: language names
//     <Row key="Play"><E>Play</E><P>Jogar</P></Row>             one value per language column
//   </Localization>
//   The table is the document's second top-level node (the first is the declaration) and needs
//   at least two child nodes. Comment rows are skipped; a comment inside a row leaves an empty
//   value in its column. A value is the inner markup of its element, so rich-text tags stay.
//   A row without a "key" attribute, or repeating a key, is logged ("Node: " + the row) and
//   skipped.
// Single-language file: lines "key = value"; "//" starts a comment line; split at the first
//   '='; lines without '=' or with an empty side are ignored; a later key replaces an earlier
//   one; the two characters \n in a value become a line break.
// CSV: the table as comma-separated rows; quoted fields may hold commas, doubled quotes and
//   line breaks; the header's first cell is taken as "KEY", the others are the language names.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.hpp"

namespace ef::game {

class LocalizationFormats {
  public:
    using Dictionary = std::unordered_map<std::string, std::vector<std::string>>;
    using LanguageDictionary = std::unordered_map<std::string, std::string>;

    struct Table {
        std::vector<std::string> languages;  // column order
        Dictionary rows;                     // "KEY" holds the language names too
    };

    // The table, or none (with a warning naming `source`, the file, and saying why) when the
    // text is not one.
    static std::optional<Table> ParseTable(std::string_view xml,
                                           std::string_view source = "Language.xml");
    static LanguageDictionary ReadDictionary(std::string_view bytes);
    // The table, or an error (a single header cell, a quote that never closes).
    static ef::Result<Table> ReadCSV(std::string_view bytes);

    // Each two-character sequence backslash + 'n' becomes a line break.
    static std::string UnescapeLineBreaks(std::string text);
};

}  // namespace ef::game
