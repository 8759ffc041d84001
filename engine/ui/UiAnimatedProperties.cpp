/*
 * Connects property names to small functions that read and write one field of an interface
 * component. Each function receives a plain Component and casts it to the class named before the
 * dot, so the name and the cast must agree. Colours, numbers and vectors register a setter and a
 * getter, while text properties register a setter only.
 */
#include "engine/ui/UiAnimatedProperties.hpp"

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace ef::ui {

namespace {
template <typename T>
T& As(Component& c) {
    // An unchecked cast: the component must really be a T, otherwise the behaviour is undefined.
    return static_cast<T&>(c);
}
template <typename T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}
}  // namespace

void RegisterUiAnimatedProperties() {
    AnimatedProperty::RegisterColor(
        "Image.color", [](Component& c, Color v) { As<Image>(c).color = v; },
        [](const Component& c) { return As<Image>(c).color; });
    AnimatedProperty::Register(
        "Image.fillAmount", [](Component& c, float v) { As<Image>(c).fillAmount = v; },
        [](const Component& c) { return As<Image>(c).fillAmount; });
    AnimatedProperty::RegisterText("Image.sprite", [](Component& c, std::string_view v) {
        // The text arrives as a view, so it is copied into a string the component can keep after
        // the caller's buffer is gone.
        As<Image>(c).sprite = std::string(v);
    });
    AnimatedProperty::RegisterColor(
        "Text.color", [](Component& c, Color v) { As<Text>(c).color = v; },
        [](const Component& c) { return As<Text>(c).color; });
    AnimatedProperty::RegisterText(
        "Text.text", [](Component& c, std::string_view v) { As<Text>(c).text = std::string(v); });
    // Writes the group's own alpha field; no graphic's colour is touched.
    AnimatedProperty::Register(
        "CanvasGroup.alpha", [](Component& c, float v) { As<CanvasGroup>(c).alpha = v; },
        [](const Component& c) { return As<CanvasGroup>(c).alpha; });
    AnimatedProperty::RegisterVec2(
        "RectTransform.anchoredPosition",
        [](Component& c, Vec2 v) { As<RectTransform>(c).anchoredPosition = v; },
        [](const Component& c) { return As<RectTransform>(c).anchoredPosition; });
    AnimatedProperty::RegisterVec2(
        "RectTransform.sizeDelta", [](Component& c, Vec2 v) { As<RectTransform>(c).sizeDelta = v; },
        [](const Component& c) { return As<RectTransform>(c).sizeDelta; });
}

}  // namespace ef::ui
