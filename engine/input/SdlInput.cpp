/*
 * Translates one SDL event at a time into at most one engine event, and answers nullopt for
 * whatever the engine has no use for. Keys, mouse buttons and window changes are mapped without
 * any memory of earlier events. Touches need state: a file-wide table ties each SDL finger to a
 * small pointer id from its down event to its up event. Motion and lift events are therefore
 * understood only after the matching down event has passed through Translate.
 */
#include "engine/input/SdlInput.hpp"

#include <SDL2/SDL.h>

#include <vector>

namespace ef {
namespace {

// A finger that is currently down. The device id is part of the identity, so equal finger ids on
// two touch devices stay separate pointers.
struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int pointerId;
};
std::vector<Finger> gFingers;

// Finds the pointer id of a finger. An unknown finger is added to the table when create is set;
// otherwise the answer is -2, which is negative like kMousePointerId but distinct from it.
int PointerFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    for (const Finger& f : gFingers)
        if (f.touch == touch && f.finger == finger) return f.pointerId;
    if (!create) return -2;
    int id = 0;
    // Tries ids from 0 upwards until no finger holds one. The break skips the increment, so id
    // stays on the free value: with 0 and 2 in use, the new finger gets 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const Finger& f : gFingers) taken = taken || f.pointerId == id;
        if (!taken) break;
    }
    gFingers.push_back({touch, finger, id});
    return id;
}

void ForgetFinger(SDL_TouchID touch, SDL_FingerID finger) {
    std::erase_if(gFingers,
                  [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
}

Key KeyFromScancode(SDL_Scancode s) {
    // The range mappings rely on SDL and Key listing these keys in the same unbroken order;
    // inserting a Key among the letters, digits or function keys would shift the results.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9 while Key places Num0 before Num1, so 0 is left to the switch. For
    // example, SDL_SCANCODE_3 is two past 1 and gives Num3.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    // clang-format off
    switch (s) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        default: return Key::None;
    }
    // clang-format on
}

// Converts to the button numbering of InputEvent; -1 marks a button the engine does not track, and
// Translate drops its events.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlInput::Reset() {
    gFingers.clear();
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e, Vec2 windowSizePx) {
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k == Key::None) return std::nullopt;
            InputEvent out = InputEvent::Make(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, k);
            // Auto-repeated key downs are passed on with this mark, so the receiver can tell them
            // from a fresh press.
            out.repeat = e.key.repeat != 0;
            return out;
        }
        case SDL_TEXTINPUT: {
            InputEvent out = InputEvent::Make(T::Text);
            out.text = e.text.text;
            return out;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::Move(
                kMousePointerId, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const int b = MouseButton(e.button.button);
            if (b < 0) return std::nullopt;
            return InputEvent::Pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, kMousePointerId,
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, b);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            // SDL reports finger positions as fractions of the window: x = 0.25 in a window 1920
            // pixels wide becomes 480.
            const Vec2 px{e.tfinger.x * windowSizePx.x, e.tfinger.y * windowSizePx.y};
            // Only a finger going down may create an entry, so a stray motion or lift never claims
            // an id.
            const int id =
                PointerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return std::nullopt;  // motion or lift of a finger we never saw go down
            if (e.type == SDL_FINGERUP) {
                // Frees the id for the next finger that goes down; the up event below still
                // carries it, because id was read beforehand.
                ForgetFinger(e.tfinger.touchId, e.tfinger.fingerId);
                return InputEvent::Up(id, px);
            }
            return e.type == SDL_FINGERDOWN ? InputEvent::Down(id, px) : InputEvent::Move(id, px);
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return InputEvent::Focus(false);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return InputEvent::Focus(true);
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent out = InputEvent::Make(T::Resize);
                    out.size = {static_cast<float>(e.window.data1),
                                static_cast<float>(e.window.data2)};
                    return out;
                }
                default:
                    return std::nullopt;
            }
        // Moving the app to the background or foreground counts as a focus change too, so the same
        // change can be reported by both a window event and an app event.
        case SDL_APP_WILLENTERBACKGROUND:
            return InputEvent::Focus(false);
        case SDL_APP_DIDENTERFOREGROUND:
            return InputEvent::Focus(true);
        default:
            return std::nullopt;
    }
}

}  // namespace ef
