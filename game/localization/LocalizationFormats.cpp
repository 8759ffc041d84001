/*
 * Turns translation text into tables or dictionaries with three independent readers that share
 * small helpers and keep no state between calls. ParseTable walks an XML tree and copies the
 * markup inside each cell; ReadCSV scans characters row by row and then builds the same Table;
 * ReadDictionary cuts the text into lines, repairs their UTF-8 and splits them at the first equals
 * sign. Both table readers also store the header as an ordinary row, because CustomLocalization
 * looks languages up under "KEY". Text that cannot be a table is refused whole, while single
 * unusable rows are skipped.
 */
#include "game/localization/LocalizationFormats.hpp"

#include <pugixml.hpp>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view StripBom(std::string_view s) {
    // Left in place, the mark would become part of the first key.
    if (s.substr(0, kUtf8Bom.size()) == kUtf8Bom) s.remove_prefix(kUtf8Bom.size());
    return s;
}

struct StringWriter final : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string Markup(const pugi::xml_node& node) {
    StringWriter w;
    // Raw format adds no indentation or line breaks to a value, and special characters stay
    // escaped: an ampersand comes back as its entity.
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

// The inner markup of an element; other nodes (comments, text directly in a row) give "".
std::string InnerMarkup(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) return {};
    std::string s;
    for (const pugi::xml_node& child : node.children()) s += Markup(child);
    return s;
}

size_t CountChildren(const pugi::xml_node& node) {
    size_t n = 0;
    for (auto it = node.begin(); it != node.end(); ++it) ++n;
    return n;
}

bool IsSpace(char c) {
    // A fixed list, unlike std::isspace, which depends on the locale and is undefined for negative
    // char values, as UTF-8 bytes can be.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Decodes a line as UTF-8: invalid sequences become U+FFFD, so no label gets broken bytes.
std::string DecodeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        bool ok = len > 0 && i + len <= s.size();
        // Keeps the lead byte's payload bits; each continuation byte then adds six: C3 A9 starts
        // as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after a broken one survives: E2
            // 82 41 gives two U+FFFD and then A.
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string LocalizationFormats::UnescapeLineBreaks(std::string text) {
    size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, 1, '\n');
        ++at;
    }
    return text;
}

std::optional<LocalizationFormats::Table> LocalizationFormats::ParseTable(std::string_view xml,
                                                                          std::string_view source) {
    pugi::xml_document doc;
    // pugixml drops these nodes by default. The declaration must be kept to count as the first
    // node, and a comment inside a row to hold its column's place.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                             pugi::parse_doctype | pugi::parse_pi;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        ef::log::Warningf("Translation table {}: not valid XML ({} at byte {})", source,
                          parsed.description(), parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node first = doc.first_child();
    // Without a declaration the table itself comes first and nothing follows, so the document is
    // refused. A comment or DOCTYPE between the two is taken for the table and fails the child
    // count below.
    pugi::xml_node table = first ? first.next_sibling() : pugi::xml_node();
    if (!table) {
        ef::log::Warningf(
            "Translation table {}: the document needs the declaration followed by the table "
            "element",
            source);
        return std::nullopt;
    }
    // Comments count here too, so a table of comments alone passes this test and is refused after
    // the loop.
    if (CountChildren(table) < 2) {
        ef::log::Warningf(
            "Translation table {}: <{}> needs the language row and at least one more row", source,
            table.name());
        return std::nullopt;
    }

    Table t;
    bool firstRow = true;
    for (const pugi::xml_node& row : table.children()) {
        if (row.type() == pugi::node_comment) continue;
        std::vector<std::string> values;
        for (const pugi::xml_node& cell : row.children()) values.push_back(InnerMarkup(cell));
        if (firstRow) {
            // Copied, not moved: the header goes on through the checks below and is stored as a
            // row as well.
            t.languages = values;
            firstRow = false;
        }
        const pugi::xml_attribute key = row.attribute("key");
        // The first row with a key wins here, unlike in ReadDictionary, where a later line
        // replaces it.
        if (row.type() != pugi::node_element || !key || t.rows.count(key.value())) {
            ef::log::Error("Node: " + Markup(row));
            continue;
        }
        if (values.size() < t.languages.size())
            ef::log::Warningf(
                "Translation table {}: row \"{}\" has {} of {} language values; the others fall "
                "back",
                source, key.value(), values.size(), t.languages.size());
        t.rows.emplace(key.value(), std::move(values));
    }
    if (firstRow) {
        ef::log::Warningf("Translation table {}: <{}> holds no rows, only comments", source,
                          table.name());
        return std::nullopt;
    }
    return t;
}

LocalizationFormats::LanguageDictionary LocalizationFormats::ReadDictionary(
    std::string_view bytes) {
    LanguageDictionary dict;
    std::string_view rest = StripBom(bytes);
    while (!rest.empty()) {
        // Leading control characters (line breaks included) before a line are skipped.
        size_t start = 0;
        while (start < rest.size() && static_cast<unsigned char>(rest[start]) < 32) ++start;
        rest.remove_prefix(start);
        if (rest.empty()) break;
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view raw = rest.substr(0, end);
        // The line break stays in rest and is skipped as a control character in the next round;
        // without one, the last line runs to the end.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);

        const std::string line = DecodeUtf8(raw);
        if (line.starts_with("//")) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == line.size()) continue;
        const std::string key(Trim(std::string_view(line).substr(0, eq)));
        std::string value(Trim(std::string_view(line).substr(eq + 1)));
        // Unescaped after trimming, so a break written as \n at the end of a value is not trimmed
        // away.
        dict[key] = UnescapeLineBreaks(std::move(value));
    }
    return dict;
}

ef::Result<LocalizationFormats::Table> LocalizationFormats::ReadCSV(std::string_view bytes) {
    const std::string_view s = StripBom(bytes);
    std::vector<std::vector<std::string>> rows;
    size_t pos = 0;
    int line = 1;
    while (pos < s.size()) {
        std::vector<std::string> cells;
        std::string field;
        bool quoted = false;
        bool fieldStarted = false;  // a quote opens a field only as its first character
        int quoteLine = 0;
        // Reads one row. From a,"x, ""y""" come the cells a and x, "y": the comma inside quotes is
        // text and each doubled quote gives one.
        for (;;) {
            if (pos >= s.size()) {
                if (quoted)
                    return ef::Fail(
                        fmt::format("the quoted field opened on line {} never closes", quoteLine));
                cells.push_back(std::move(field));
                break;
            }
            const char c = s[pos];
            if (quoted) {
                if (c == '"') {
                    if (pos + 1 < s.size() && s[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                    } else {
                        // Text after the closing quote is still added to the field, and a quote
                        // there is an ordinary character, as fieldStarted stays true.
                        quoted = false;
                        ++pos;
                    }
                } else if (c == '\r' || c == '\n') {
                    field += '\n';
                    pos += (c == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
                    ++line;
                } else {
                    field += c;
                    ++pos;
                }
                continue;
            }
            if (c == '"' && !fieldStarted) {
                quoted = true;
                fieldStarted = true;
                quoteLine = line;
                ++pos;
            } else if (c == ',') {
                cells.push_back(std::move(field));
                field.clear();
                fieldStarted = false;
                ++pos;
            } else if (c == '\r' || c == '\n') {
                // CR LF counts as one break; taken apart, the LF would make an extra row and throw
                // off the line number in the error.
                pos += (c == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
                ++line;
                cells.push_back(std::move(field));
                break;
            } else {
                field += c;
                fieldStarted = true;
                ++pos;
            }
        }
        for (std::string& cell : cells) cell = UnescapeLineBreaks(std::move(cell));
        // A final line break adds no row, as the outer loop ends there. A blank line gives a row
        // of one empty cell, which is dropped below unless it stands as the header.
        rows.push_back(std::move(cells));
    }

    if (rows.empty()) return ef::Fail("the file is empty");
    if (rows.front().size() < 2)
        return ef::Fail("the header row has a single cell, so no language is named");
    // Whatever the first cell says, the header must be found under this key when a language is
    // selected.
    rows.front().front() = "KEY";

    Table t;
    t.languages.assign(rows.front().begin() + 1, rows.front().end());
    for (std::vector<std::string>& cells : rows) {
        if (cells.size() < 2) continue;
        std::string key = std::move(cells.front());
        if (t.rows.count(key)) {
            ef::log::Error("Unable to add '" + key + "' to the Localization dictionary.\n" +
                           "An item with the same key has already been added. Key: " + key);
            continue;
        }
        t.rows.emplace(std::move(key),
                       std::vector<std::string>(std::make_move_iterator(cells.begin() + 1),
                                                std::make_move_iterator(cells.end())));
    }
    return t;
}

}  // namespace ef::game
