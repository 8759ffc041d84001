#pragma once
// Input: the per-frame state of the keyboard, the mouse, touches and the named virtual axes.
//
// Frames: events are queued with Feed() at any time and take effect together at the next
// BeginFrame() (InputSystem calls it first in every frame), so "down this frame" and "up this
// frame" hold for exactly one frame, whether an event arrived before or during the frame before.
// FrameEvents() lists what BeginFrame applied, in order; the interface canvas routes pointers
// from it, so a press and a release that fall in one frame still make a click.
//
// Pointers: each touch is a pointer with its own id; the mouse's left button makes the pointer
// kMousePointerId (a touch like any other while the button is held). Ended and cancelled
// pointers are reported for one frame, then dropped.
//
// Virtual axes ("Horizontal", "Vertical", "Jump"): each axis has positive and negative keys and
// any number of on-screen sources (the controls kit: joystick, direction pad, jump button). The
// raw value is the keyboard's -1, 0 or 1 or a source's value, whichever has the largest
// magnitude (ties: the keyboard). GetAxis eases the keyboard part of a smoothed axis towards the
// raw value (3 units per second, snapping through 0 on a reversal); "Jump" is not smoothed, and
// sources pass straight through. A button is an axis whose raw magnitude is at least 0.5.
//
// Focus: losing the window's focus releases everything held: keys and mouse buttons report
// up, pointers are cancelled (PointerCancel events are added to FrameEvents), on-screen sources
// are cleared and eased values drop to 0. Presses are ignored until the focus returns.
// InputSystem also pauses scaled time meanwhile unless PauseOnFocusLoss() is off.
//
// Settings (LoadSettings, read from ef::Prefs when a store is installed):
//   "PauseOnFocusLoss"            int, 1 (default) or 0
//   "Input.<axis>.Positive"/".Negative"  comma-separated key names, e.g. "Right,D"
// Main thread only. State is process-wide; Reset() returns it to the start state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Key.hpp"

namespace ef {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // pixels moved since the previous frame
    Vec2 pressPosition;  // where it went down
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // --- frame boundary and events ---------------------------------------------------------
    static void Feed(const InputEvent& event);
    static void BeginFrame();
    static const std::vector<InputEvent>& FrameEvents() { return frameEvents_; }
    // Start state: nothing held, focused, default axes, pause on focus loss on, no settings.
    static void Reset();

    // --- keyboard -----------------------------------------------------------------------------
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The back key (Escape; Android's back button arrives as Escape) went down this frame.
    static bool BackPressed() { return GetKeyDown(Key::Escape); }
    static bool AnyKey();
    // UTF-8 text typed this frame.
    static const std::string& InputString() { return text_; }

    // --- mouse and touches ----------------------------------------------------------------
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition() { return mousePosition_; }
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    // Touches in the order they went down; i out of range answers a default Touch.
    static Touch GetTouch(int i);
    static const Touch* FindTouch(int pointerId);

    // --- window ---------------------------------------------------------------------------------
    static bool HasFocus() { return hasFocus_; }
    static bool FocusLostThisFrame() { return focusLost_; }
    static bool FocusGainedThisFrame() { return focusGained_; }
    // Window size in pixels (1920 x 1080 until a Resize event or SetScreenSize says otherwise).
    static Vec2 ScreenSize() { return screenSize_; }
    static void SetScreenSize(Vec2 px) { screenSize_ = px; }
    static bool PauseOnFocusLoss() { return pauseOnFocusLoss_; }
    static void SetPauseOnFocusLoss(bool pause) { pauseOnFocusLoss_ = pause; }

    // --- virtual axes ---------------------------------------------------------------------------
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view axis);
    static bool GetButtonDown(std::string_view axis);
    static bool GetButtonUp(std::string_view axis);
    // Defines (or redefines) an axis by its keys; smooth: GetAxis eases the keyboard part.
    static void SetAxisKeys(std::string_view axis, std::vector<Key> positive,
                            std::vector<Key> negative = {}, bool smooth = true);
    static bool HasAxis(std::string_view axis);
    // The keys bound to an axis's positive (or negative) side, in binding order; none for an
    // unknown axis. What a screen that lists the controls shows.
    static std::vector<Key> AxisKeys(std::string_view axis, bool positive);
    // An on-screen control's contribution to an axis, -1..1 (clamped); `source` identifies the
    // control and is never dereferenced. A value of 0 still counts as a (neutral) source.
    static void SetAxisSource(const void* source, std::string_view axis, float value);
    // Removes every contribution of `source`.
    static void ClearAxisSource(const void* source);

    // Reads the settings listed above from ef::Prefs (nothing happens when no store is
    // installed). A binding naming an unknown key is reported and that name skipped; a binding
    // with no usable key keeps the current keys.
    static void LoadSettings();

  private:
    struct Axis {
        std::string name;
        std::vector<Key> positive, negative;
        bool smooth = true;
        float eased = 0;          // keyboard part of GetAxis
        bool heldBefore = false;  // GetButton at the end of the previous frame
    };
    struct Source {
        const void* source;
        std::string axis;
        float value;
    };
    static void Apply(const InputEvent& e);
    static void ApplyKey(const InputEvent& e);
    // The mouse's position and buttons; answers whether the event goes on to act as a touch.
    static bool ApplyMouse(const InputEvent& e);
    static void ApplyTouch(const InputEvent& e);
    static void ReleaseEverything();
    static Axis* FindAxis(std::string_view name);
    static float KeyboardRaw(const Axis& a);
    static float Combine(const Axis& a, float keyboardPart);
    static void ResetAxes();
    static std::vector<Axis>& Axes();

    static inline bool keys_[static_cast<int>(Key::Count)]{};
    static inline bool keysDown_[static_cast<int>(Key::Count)]{};
    static inline bool keysUp_[static_cast<int>(Key::Count)]{};
    static inline bool mouse_[3]{};
    static inline bool mouseDown_[3]{};
    static inline bool mouseUp_[3]{};
    static inline Vec2 mousePosition_{};
    static inline std::vector<Touch> touches_;
    static inline std::vector<InputEvent> queue_;
    static inline std::vector<InputEvent> frameEvents_;
    static inline std::string text_;
    static inline bool hasFocus_ = true;
    static inline bool focusLost_ = false;
    static inline bool focusGained_ = false;
    static inline bool pauseOnFocusLoss_ = true;
    static inline Vec2 screenSize_{1920, 1080};
    static inline std::vector<Axis> axes_;
    static inline bool axesReady_ = false;
    static inline std::vector<Source> sources_;
    static inline std::vector<std::string> warnedAxes_;
};

}  // namespace ef
