#pragma once
// The keyboard keys the game and its settings know by name. Key names are what the settings
// store holds for remapped bindings ("Left", "A", "Space"); they are matched case-insensitively.
#include <optional>
#include <string_view>

namespace ef {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Escape, Enter, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};
// clang-format on

// "A", "0", "Left", "Space", "LeftShift" ...; "" for Key::None and out-of-range values.
std::string_view KeyName(Key key);
// Accepts every KeyName and a few aliases ("Esc", "Return", "Shift", "Ctrl", "Alt").
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace ef
