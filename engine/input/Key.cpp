/*
 * Translates keys to names and back, using a table indexed by the enum value plus a short list of
 * extra spellings. Name lookup tries the table first and then the aliases, ignoring case in both.
 * Aliases work in one direction only: "Esc" finds Key::Escape, whose name is still "Escape".
 */
#include "engine/input/Key.hpp"

#include <array>
#include <cctype>

namespace ef {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Space", "Escape", "Enter", "Tab", "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash",
};
// clang-format on

struct Alias {
    std::string_view name;
    Key key;
};
// clang-format off
constexpr Alias kAliases[] = {
    {"Esc", Key::Escape},        {"Return", Key::Enter},      {"Shift", Key::LeftShift},
    {"Ctrl", Key::LeftControl},  {"Control", Key::LeftControl}, {"Alt", Key::LeftAlt},
    {"LeftArrow", Key::Left},    {"RightArrow", Key::Right},  {"UpArrow", Key::Up},
    {"DownArrow", Key::Down},
};
// clang-format on

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because std::tolower is undefined for negative char
    // values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    // A negative value becomes a huge index here, so it fails the bounds check like any other
    // out-of-range key.
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // The index is cast straight to Key, so kNames must keep the enum's order: "0" matches at
    // index 27, which is Key::Num0. Index 0, the empty name of Key::None, is skipped.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
    for (const Alias& a : kAliases)
        if (EqualsIgnoreCase(a.name, name)) return a.key;
    return std::nullopt;
}

}  // namespace ef
