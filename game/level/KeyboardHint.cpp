/*
 * Turns a control action into the text of its keys and writes it on a label when the object is
 * enabled. OnEnable first hides the object where there is no keyboard, then replaces an action out
 * of range, and only then asks Label for the text. Label takes its keys from Keys, or for Move
 * straight from the axis, and KeyLabel names each one. The text is worked out only on enabling, so
 * a binding changed later shows after the next enabling.
 */
#include "game/level/KeyboardHint.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/SwapTouchButton.hpp"
#include "game/localization/LanguageManager.hpp"

namespace ef::game {
namespace {

constexpr const char* kSpaceKey = "Key.Space";  // a row of the translation table
constexpr const char* kKeySeparator = " ";
constexpr const char* kGroupSeparator = "  ";  // between the arrows and the letters of a move

void Append(std::vector<ef::Key>& to, const std::vector<ef::Key>& keys) {
    to.insert(to.end(), keys.begin(), keys.end());
}

std::string Joined(const std::vector<ef::Key>& keys, const char* separator) {
    std::string out;
    for (ef::Key k : keys) {
        if (!out.empty()) out += separator;
        out += KeyboardHint::KeyLabel(k);
    }
    return out;
}

}  // namespace

#if defined(__ANDROID__) || defined(EF_TOUCH_BUILD)
bool KeyboardHint::BuildIsDesktop() {
    return false;
}
#else
bool KeyboardHint::BuildIsDesktop() {
    return true;
}
#endif

// BuildIsDesktop reads no other static, so the order of static initialisation cannot change this
// value.
bool KeyboardHint::desktop = KeyboardHint::BuildIsDesktop();

std::string KeyboardHint::KeyLabel(ef::Key key) {
    switch (key) {
        case ef::Key::Left:
            return "←";
        case ef::Key::Right:
            return "→";
        case ef::Key::Up:
            return "↑";
        case ef::Key::Down:
            return "↓";
        case ef::Key::Space:
            // Looked up at each call, so the word follows the translation table as it is when the
            // hint is enabled.
            return LanguageManager::Text(kSpaceKey);
        case ef::Key::Escape:
            return "Esc";
        default:
            break;
    }
    const std::string_view name = ef::KeyName(key);
    // "Num4" reads as the digit on the key.
    if (name.size() == 4 && name.starts_with("Num")) return std::string(name.substr(3));
    return std::string(name);
}

std::vector<ef::Key> KeyboardHint::Keys(ControlAction action) {
    std::vector<ef::Key> keys;
    switch (action) {
        case ControlAction::Left:
            return ef::Input::AxisKeys("Horizontal", false);
        case ControlAction::Right:
            return ef::Input::AxisKeys("Horizontal", true);
        // All left keys come before all right ones here, so the first key alone would show just
        // one direction; Label therefore pairs the keys of Move itself.
        case ControlAction::Move:
            Append(keys, ef::Input::AxisKeys("Horizontal", false));
            Append(keys, ef::Input::AxisKeys("Horizontal", true));
            return keys;
        case ControlAction::Jump:
            return ef::Input::AxisKeys("Jump", true);
        case ControlAction::Swap:
            return {SwapTouchButton::kSwapKey};
        case ControlAction::Pause:
            return {ef::Key::Escape};
        case ControlAction::None:
            break;
    }
    return keys;
}

std::string KeyboardHint::Label(ControlAction action, bool allKeys) {
    if (action == ControlAction::Move) {
        // The two directions side by side: "← →", and with every key "← →  A D".
        const std::vector<ef::Key> left = ef::Input::AxisKeys("Horizontal", false);
        const std::vector<ef::Key> right = ef::Input::AxisKeys("Horizontal", true);
        std::string out;
        // Pairs the keys by index up to the longer list. With left {←, A} and right {→, D}, the
        // first round gives "← →" and the second adds two spaces and "A D". If one side has fewer
        // keys, the later groups hold the other side's key alone.
        for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
            if (i > 0 && !allKeys) break;
            std::vector<ef::Key> pair;
            if (i < left.size()) pair.push_back(left[i]);
            if (i < right.size()) pair.push_back(right[i]);
            if (!out.empty()) out += kGroupSeparator;
            out += Joined(pair, kKeySeparator);
        }
        return out;
    }
    const std::vector<ef::Key> keys = Keys(action);
    // front() below needs at least one key.
    if (keys.empty()) return {};
    return allKeys ? Joined(keys, kKeySeparator) : KeyLabel(keys.front());
}

void KeyboardHint::OnEnable() {
    if (!desktop) {
        gameObject().SetActive(false);
        return;
    }
    // The action is a scene field and may hold a number outside the enum: 7 is reported here and
    // becomes None, so the next check returns and the label keeps its text.
    if (action < ControlAction::None || action > ControlAction::Pause) {
        ef::log::Warningf("\"{}\": KeyboardHint action {} is not a control; nothing is shown",
                          gameObject().name, static_cast<int>(action));
        action = ControlAction::None;
    }
    if (action == ControlAction::None) return;
    // A label set in the scene wins over the text on this object.
    if (!label) label = gameObject().GetComponent<ef::ui::Text>();
    if (ef::ui::Text* t = label.Get()) t->text = Label(action, allKeys);
}

void KeyboardHint::VisitFields(ef::FieldVisitor& v) {
    v.Field("action", action);
    v.Field("allKeys", allKeys);
    v.Field("label", label);
}

}  // namespace ef::game
