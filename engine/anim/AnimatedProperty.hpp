#pragma once
// The registry of component properties that clips and tweens may drive, keyed by the
// component's TypeName and the property: "SpriteRenderer.color.a", "Image.sprite",
// "RectTransform.anchoredPosition". Modules that own a component (rendering, the interface
// canvas) register its setters once at start-up, so this module never includes them.
//
// A colour registered as "X.color" also answers "X.color.r" / ".g" / ".b" / ".a" as floats, and
// a Vec2 registered as "X.p" answers "X.p.x" / "X.p.y", as long as a getter was given (the
// channel is read, changed and written back).
//
// Process-wide, main thread only. Registering a key again replaces it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace ef {

class Component;
class GameObject;

class AnimatedProperty {
  public:
    template <typename T>
    struct Binding {
        std::string typeName;  // the component class ("SpriteRenderer")
        std::function<void(Component&, T)> set;
        std::function<T(const Component&)> get;  // may be empty: the property is write-only
    };
    using FloatBinding = Binding<float>;
    using ColorBinding = Binding<Color>;
    using Vec2Binding = Binding<Vec2>;
    using TextBinding = Binding<std::string_view>;

    static void Register(std::string_view key, std::function<void(Component&, float)> set,
                         std::function<float(const Component&)> get = {});
    static void RegisterColor(std::string_view key, std::function<void(Component&, Color)> set,
                              std::function<Color(const Component&)> get = {});
    static void RegisterVec2(std::string_view key, std::function<void(Component&, Vec2)> set,
                             std::function<Vec2(const Component&)> get = {});
    // Text values: sprite swaps by sprite name ("SpriteRenderer.sprite").
    static void RegisterText(std::string_view key,
                             std::function<void(Component&, std::string_view)> set);
    static void Unregister(std::string_view key);
    static bool IsRegistered(std::string_view key);

    // Lookups return nothing when the key is unknown (or a derived channel lacks a getter).
    static std::optional<FloatBinding> FindFloat(std::string_view key);
    static std::optional<ColorBinding> FindColor(std::string_view key);
    static std::optional<Vec2Binding> FindVec2(std::string_view key);
    static std::optional<TextBinding> FindText(std::string_view key);

    // The first live component of that TypeName on the object, or nullptr.
    static Component* FindComponent(const GameObject& object, std::string_view typeName);
    // "SpriteRenderer" of "SpriteRenderer.color.a"; empty when the key has no dot.
    static std::string_view TypeOf(std::string_view key);
};

}  // namespace ef
