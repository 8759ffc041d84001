#pragma once
// One thing that happened at the keyboard, a pointer or the window, in the engine's own terms.
// The SDL backend (SdlInput) makes these from SDL events; tests make them directly.
//
// Positions are screen pixels with the origin at the top-left corner of the window, y down.
// Pointer ids: the mouse is kMousePointerId; touches are 0, 1, 2 ... while their finger is down.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace ef {

inline constexpr int kMousePointerId = -1;

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,  // the pointer went away without a release (focus loss): no click
        FocusLost,
        FocusGained,
        Text,    // typed UTF-8 text
        Resize,  // the window's drawable size changed
    };

    Type type = Type::KeyDown;
    Key key = Key::None;
    bool repeat = false;  // KeyDown repeated by the keyboard while held
    int pointerId = 0;
    int button = 0;    // mouse pointer events: 0 left, 1 right, 2 middle
    Vec2 position;     // pointer events: screen pixels
    Vec2 size;         // Resize: pixels
    std::string text;  // Text

    static InputEvent KeyPress(Key k) { return Make(Type::KeyDown, k); }
    static InputEvent KeyRelease(Key k) { return Make(Type::KeyUp, k); }
    static InputEvent Down(int id, Vec2 px) { return Pointer(Type::PointerDown, id, px); }
    static InputEvent Move(int id, Vec2 px) { return Pointer(Type::PointerMove, id, px); }
    static InputEvent Up(int id, Vec2 px) { return Pointer(Type::PointerUp, id, px); }
    static InputEvent Focus(bool gained) {
        return Make(gained ? Type::FocusGained : Type::FocusLost);
    }
    static InputEvent Make(Type t, Key k = Key::None) {
        InputEvent e;
        e.type = t;
        e.key = k;
        return e;
    }
    static InputEvent Pointer(Type t, int id, Vec2 px, int mouseButton = 0) {
        InputEvent e;
        e.type = t;
        e.pointerId = id;
        e.position = px;
        e.button = mouseButton;
        return e;
    }
};

}  // namespace ef
