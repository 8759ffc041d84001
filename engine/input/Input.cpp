/*
 * Applies queued input events to static keyboard, mouse and touch state once per frame, then
 * derives the named axis values from it. Feed only appends to a queue; BeginFrame clears the
 * one-frame flags, drains the queue through Apply, which hands each event to the key, mouse or
 * touch handler, and then eases the axes. The query methods read that shared state, so BeginFrame
 * has to run before a frame's first query. Source values bypass the queue: SetAxisSource changes
 * what the axis queries answer at once.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

// Units per second at which GetAxis follows held keys and falls back when they are let go.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kButtonThreshold = 0.5f;

// Key::None, Key::Count and values outside the enum all map to slot 0. No handler ever sets that
// slot, so a query for such a key reads false instead of indexing past the arrays.
int KeyIndex(Key k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(Key::Count) ? i : 0;
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

// Empty entries vanish and order and duplicates are kept: "Right, ,D" gives Right, D. settingKey
// serves only the warning text.
std::vector<Key> ParseKeys(std::string_view list, std::string_view settingKey) {
    std::vector<Key> keys;
    size_t start = 0;
    // With "A,B" (size 3) start goes 0, 2, 4 and the loop ends. The <= admits one empty pass after
    // a trailing comma, where substr(size) is still legal.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) {
            if (auto k = KeyFromName(name))
                keys.push_back(*k);
            else
                log::Warningf("Setting \"{}\" names an unknown key \"{}\"; it is skipped",
                              settingKey, name);
        }
        start = end + 1;
    }
    return keys;
}

}  // namespace

// Creates the default axes on first use, so axis calls made before any Reset already find them.
std::vector<Input::Axis>& Input::Axes() {
    if (!axesReady_) ResetAxes();
    return axes_;
}

// Replaces the whole vector, which drops custom axes, eased values and heldBefore, and invalidates
// Axis pointers from FindAxis. W and Up are bound twice on purpose of the table: they drive both
// Vertical and Jump.
void Input::ResetAxes() {
    axesReady_ = true;
    axes_.clear();
    axes_.push_back({"Horizontal", {Key::Right, Key::D}, {Key::Left, Key::A}, true});
    axes_.push_back({"Vertical", {Key::Up, Key::W}, {Key::Down, Key::S}, true});
    axes_.push_back({"Jump", {Key::Space, Key::W, Key::Up}, {}, false});
}

void Input::Reset() {
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
    std::fill(std::begin(mouse_), std::end(mouse_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    mousePosition_ = {};
    touches_.clear();
    queue_.clear();
    frameEvents_.clear();
    text_.clear();
    hasFocus_ = true;
    focusLost_ = focusGained_ = false;
    pauseOnFocusLoss_ = true;
    screenSize_ = {1920, 1080};
    sources_.clear();
    warnedAxes_.clear();
    ResetAxes();
}

void Input::Feed(const InputEvent& event) {
    queue_.push_back(event);
}

void Input::BeginFrame() {
    // Must come before the events are applied: keys_ still holds the previous frame's state here,
    // and GetButtonDown and GetButtonUp compare against this sample.
    for (Axis& a : Axes()) a.heldBefore = GetButton(a.name);

    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    // A touch that ended last frame has been readable for that whole frame, so it goes now, before
    // new events can reuse its id.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Surviving touches start as Stationary with no movement; ApplyTouch changes that only if an
    // event for them arrives in this batch.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    frameEvents_.clear();
    text_.clear();
    focusLost_ = focusGained_ = false;

    // Handlers of this frame may feed more events; those wait for the next frame.
    std::vector<InputEvent> pending;
    pending.swap(queue_);
    for (const InputEvent& e : pending) Apply(e);

    // Unscaled time keeps the axes easing while scaled time is paused.
    const float dt = Time::UnscaledDeltaTime();
    for (Axis& a : Axes()) {
        const float target = KeyboardRaw(a);
        if (!a.smooth) {
            a.eased = target;
            continue;
        }
        // On a reversal the old direction is dropped first. With eased 0.6, target -1 and dt 0.02,
        // the value becomes 0 and then -0.06 in the same frame, rather than 0.54.
        if (target != 0 && a.eased != 0 && (target > 0) != (a.eased > 0)) a.eased = 0;
        const float rate = target != 0 ? kAxisSensitivity : kAxisGravity;
        a.eased = MoveTowards(a.eased, target, rate * dt);
    }
}

void Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool pressLike = e.type == T::KeyDown || e.type == T::PointerDown;
    // Without focus only presses are dropped, and they stay out of frameEvents_ too. Moves and
    // releases still go through.
    if (!hasFocus_ && pressLike) return;
    // Recorded before handling, so the PointerCancel events that ReleaseEverything appends come
    // after the FocusLost that caused them.
    frameEvents_.push_back(e);

    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            ApplyKey(e);
            return;
        // The || calls ApplyMouse only for the mouse pointer, so a finger never moves
        // mousePosition_ or sets a mouse button.
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
        case T::PointerCancel:
            // Only the left mouse button acts as a touch.
            if (e.pointerId != kMousePointerId || ApplyMouse(e)) ApplyTouch(e);
            return;
        case T::FocusLost:
            if (!hasFocus_) return;
            hasFocus_ = false;
            focusLost_ = true;
            ReleaseEverything();
            return;
        case T::FocusGained:
            if (hasFocus_) return;
            hasFocus_ = true;
            focusGained_ = true;
            return;
        case T::Text:
            text_ += e.text;
            return;
        case T::Resize:
            // A size with a zero or negative side is ignored and the last usable one stays.
            if (e.size.x > 0 && e.size.y > 0) screenSize_ = e.size;
            return;
    }
}

// Sets the down and up flags only on a real change of state. A press and release in one batch
// leave both flags true while keys_ ends up false, so GetKeyDown still sees the tap.
void Input::ApplyKey(const InputEvent& e) {
    const int i = KeyIndex(e.key);
    if (e.type == InputEvent::Type::KeyDown) {
        if (i == 0 || keys_[i]) return;  // repeats are not new presses
        keys_[i] = keysDown_[i] = true;
    } else {
        // A release that arrives after ReleaseEverything has already let the key go must not
        // report a second up.
        if (i == 0 || !keys_[i]) return;
        keys_[i] = false;
        keysUp_[i] = true;
    }
}

bool Input::ApplyMouse(const InputEvent& e) {
    using T = InputEvent::Type;
    // The position is taken before the button check, so an event with an unknown button still
    // moves the mouse.
    mousePosition_ = e.position;
    if (!ValidButton(e.button)) return false;
    if (e.type == T::PointerDown) {
        mouse_[e.button] = mouseDown_[e.button] = true;
    } else if (e.type == T::PointerUp || e.type == T::PointerCancel) {
        if (mouse_[e.button]) mouseUp_[e.button] = true;
        mouse_[e.button] = false;
    }
    // InputEvent::Pointer defaults to button 0, so plain moves pass as well; ApplyTouch ignores
    // them unless the left button has started a touch.
    return e.button == 0;
}

void Input::ApplyTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.pointerId == e.pointerId; });
    if (e.type == T::PointerDown) {
        if (it != touches_.end() && it->phase != TouchPhase::Ended &&
            it->phase != TouchPhase::Canceled)
            return;  // already down
        // The id was released and pressed again within one batch. Removing the old entry keeps one
        // touch per id for FindTouch, and appending keeps the order of presses. The iterator is
        // invalid from here on, hence the return.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({e.pointerId, e.position, {}, e.position, TouchPhase::Began});
        return;
    }
    if (it == touches_.end()) return;
    if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
    // Several moves in a frame add up: x going 10, 14, 19 gives 4 + 5 = 9. The delta has to be
    // taken before position is overwritten.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.type == T::PointerMove) {
        // Began outlasts moves in the same frame, so readers don't miss the press; a release still
        // replaces it.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = e.type == T::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

void Input::ReleaseEverything() {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        if (keys_[i]) keysUp_[i] = true;
        keys_[i] = false;
    }
    for (int b = 0; b < 3; ++b) {
        if (mouse_[b]) mouseUp_[b] = true;
        mouse_[b] = false;
    }
    for (Touch& t : touches_) {
        // A touch already released in this batch keeps its Ended phase and gets no cancel event.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        // Appending is fine here because BeginFrame iterates its own pending list, not
        // frameEvents_.
        frameEvents_.push_back(
            InputEvent::Pointer(InputEvent::Type::PointerCancel, t.pointerId, t.position));
    }
    sources_.clear();
    for (Axis& a : Axes()) a.eased = 0;
}

bool Input::GetKey(Key key) {
    return keys_[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
    return keysDown_[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return keysUp_[KeyIndex(key)];
}
bool Input::AnyKey() {
    return std::any_of(std::begin(keys_) + 1, std::end(keys_), [](bool b) { return b; });
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && mouse_[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && mouseDown_[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && mouseUp_[b];
}

// Returns a copy, which stays usable after the touch list changes.
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= TouchCount()) return {};
    return touches_[static_cast<size_t>(i)];
}

// The pointer leads into touches_, so don't keep it past the next BeginFrame or Reset. Ended and
// cancelled touches are still found during their last frame.
const Touch* Input::FindTouch(int pointerId) {
    for (const Touch& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

Input::Axis* Input::FindAxis(std::string_view name) {
    for (Axis& a : Axes())
        if (a.name == name) return &a;
    // Each unknown name is logged once until Reset clears the list, as queries may repeat every
    // frame.
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(name);
        log::Warningf("Input axis \"{}\" is not defined; it reads 0 (define it with SetAxisKeys)",
                      name);
    }
    return nullptr;
}

// Each side counts once however many of its keys are held: Right and D give 1, Right and A cancel
// to 0.
float Input::KeyboardRaw(const Axis& a) {
    float v = 0;
    for (Key k : a.positive)
        if (GetKey(k)) {
            v += 1;
            break;
        }
    for (Key k : a.negative)
        if (GetKey(k)) {
            v -= 1;
            break;
        }
    return v;
}

float Input::Combine(const Axis& a, float keyboardPart) {
    float best = keyboardPart;
    // Sources compete by magnitude and are not summed: keyboard 0.5 against a source at -0.8 gives
    // -0.8.
    for (const Source& s : sources_)
        if (s.axis == a.name && std::fabs(s.value) > std::fabs(best)) best = s.value;
    return best;
}

float Input::GetAxis(std::string_view axis) {
    const Axis* a = FindAxis(axis);
    return a ? Combine(*a, a->eased) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) {
    const Axis* a = FindAxis(axis);
    return a ? Combine(*a, KeyboardRaw(*a)) : 0.0f;
}

// Uses the raw value, so easing never delays a press. The magnitude ignores sign: holding Left
// also presses "Horizontal".
bool Input::GetButton(std::string_view axis) {
    return std::fabs(GetAxisRaw(axis)) >= kButtonThreshold;
}

bool Input::GetButtonDown(std::string_view axis) {
    const Axis* a = FindAxis(axis);
    // Swapping keys without a gap is no new press: with Space held, adding W leaves "Jump" at 1
    // and heldBefore true.
    return a && !a->heldBefore && GetButton(axis);
}

bool Input::GetButtonUp(std::string_view axis) {
    const Axis* a = FindAxis(axis);
    return a && a->heldBefore && !GetButton(axis);
}

void Input::SetAxisKeys(std::string_view axis, std::vector<Key> positive, std::vector<Key> negative,
                        bool smooth) {
    for (Axis& a : Axes())
        if (a.name == axis) {
            // Only the bindings change; eased and heldBefore carry over, so rebinding a held axis
            // doesn't restart it.
            a.positive = std::move(positive);
            a.negative = std::move(negative);
            a.smooth = smooth;
            return;
        }
    axes_.push_back({std::string(axis), std::move(positive), std::move(negative), smooth});
}

bool Input::HasAxis(std::string_view axis) {
    for (const Axis& a : Axes())
        if (a.name == axis) return true;
    return false;
}

std::vector<Key> Input::AxisKeys(std::string_view axis, bool positive) {
    for (const Axis& a : Axes())
        if (a.name == axis) return positive ? a.positive : a.negative;
    return {};
}

// Keeps one entry per source and axis pair. The axis need not exist yet, since Combine matches by
// name when it is read.
void Input::SetAxisSource(const void* source, std::string_view axis, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    for (Source& s : sources_)
        if (s.source == source && s.axis == axis) {
            s.value = value;
            return;
        }
    sources_.push_back({source, std::string(axis), value});
}

// A control that goes away has to call this, or its last value keeps acting on the axis.
void Input::ClearAxisSource(const void* source) {
    std::erase_if(sources_, [&](const Source& s) { return s.source == source; });
}

void Input::LoadSettings() {
    if (!Prefs::Installed()) return;
    pauseOnFocusLoss_ = Prefs::GetInt("PauseOnFocusLoss", 1) != 0;
    // Covers only the axes defined at this moment; one added later through SetAxisKeys needs
    // another call.
    for (Axis& a : Axes()) {
        for (bool positive : {true, false}) {
            const std::string key = "Input." + a.name + (positive ? ".Positive" : ".Negative");
            if (!Prefs::HasKey(key)) continue;
            std::vector<Key> keys = ParseKeys(Prefs::GetString(key), key);
            // An empty list never replaces the bindings, so a setting can't unbind a side of an
            // axis.
            if (keys.empty()) {
                log::Warningf("Setting \"{}\" names no usable key; the current keys stay", key);
                continue;
            }
            (positive ? a.positive : a.negative) = std::move(keys);
        }
    }
}

}  // namespace ef
