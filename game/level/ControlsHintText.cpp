/*
 * Picks the hint's sentence for the device and writes it to the text component on enable. The
 * keyboard sentence is a pattern filled with key labels at run time; without one, the touch
 * sentence is used.
 */
#include "game/level/ControlsHintText.hpp"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"

namespace ef::game {

std::string ControlsHintText::Sentence() const {
    if (!KeyboardHint::desktop || keysKey.empty()) return LanguageManager::Text(touchKey);
    const std::string pattern = LanguageManager::Text(keysKey);
    // The number of keys is known only at run time, so the arguments are collected in a dynamic
    // store.
    fmt::dynamic_format_arg_store<fmt::format_context> keys;
    for (ControlAction a : actions) keys.push_back(KeyboardHint::Label(a, false));
    try {
        // A malformed pattern or a placeholder beyond the supplied keys throws, for example {1}
        // with one action; surplus keys do not.
        return fmt::vformat(pattern, keys);
    } catch (const fmt::format_error& e) {
        ef::log::Warningf("\"{}\": the hint \"{}\" does not take {} keys ({}); shown as it is",
                          gameObject().name, keysKey, actions.size(), e.what());
        return pattern;
    }
}

void ControlsHintText::OnEnable() {
    if (auto* t = gameObject().GetComponent<ef::ui::Text>()) t->text = Sentence();
}

void ControlsHintText::VisitFields(ef::FieldVisitor& v) {
    v.Field("touchKey", touchKey);
    v.Field("keysKey", keysKey);
    v.Field("actions", actions);
}

}  // namespace ef::game
