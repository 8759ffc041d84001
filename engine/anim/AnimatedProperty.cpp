/*
 * Keeps one process-wide table from property key to a typed pair of setter and getter, and answers
 * lookups with copies of those pairs. Registration goes through one template that stores the
 * binding under its kind, so a key holds a single kind at a time. Float lookups try the exact key
 * first and then build a binding for one channel of a registered colour or vector. Nothing here
 * locks the table, so its callers have to share one thread.
 */
#include "engine/anim/AnimatedProperty.hpp"

#include <map>
#include <variant>

#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

using Entry = std::variant<AnimatedProperty::FloatBinding, AnimatedProperty::ColorBinding,
                           AnimatedProperty::Vec2Binding, AnimatedProperty::TextBinding>;

// A function-local static is built on first use, so registering works even from another file's
// static initialiser. The transparent std::less<> lets find() take a string_view without building
// a string.
std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

// Returns null both for an unknown key and for a key registered as another kind. The pointer leads
// into the table and dies when the entry is erased, so the Find methods copy the binding out.
template <typename T>
const T* Lookup(std::string_view key) {
    auto& t = Table();
    auto it = t.find(key);
    return it == t.end() ? nullptr : std::get_if<T>(&it->second);
}

float* ColorChannel(Color& c, char ch) {
    switch (ch) {
        case 'r':
            return &c.r;
        case 'g':
            return &c.g;
        case 'b':
            return &c.b;
        case 'a':
            return &c.a;
        default:
            return nullptr;
    }
}

float* VecChannel(Vec2& v, char ch) {
    switch (ch) {
        case 'x':
            return &v.x;
        case 'y':
            return &v.y;
        default:
            return nullptr;
    }
}

// "X.color.a" -> the colour binding "X.color" seen as one float channel.
template <typename T, typename ChannelFn>
std::optional<AnimatedProperty::FloatBinding> Channel(std::string_view key, ChannelFn channelOf) {
    // At least three characters are needed: a name, the dot and the channel letter. For
    // "X.color.a" the dot sits at index 7 of 9 and the whole key is the first 7 characters,
    // "X.color".
    if (key.size() < 3 || key[key.size() - 2] != '.') return std::nullopt;
    const char ch = key.back();
    // A scratch value tests the letter before the table is searched, so the lambdas below can
    // dereference the channel pointer without a check.
    T probe{};
    if (!channelOf(probe, ch)) return std::nullopt;
    const auto* whole = Lookup<AnimatedProperty::Binding<T>>(key.substr(0, key.size() - 2));
    if (!whole || !whole->get || !whole->set) return std::nullopt;
    AnimatedProperty::FloatBinding b;
    b.typeName = whole->typeName;
    // The setter reads the whole value, changes one channel and writes it back, so the other
    // channels keep what the component has now. Both functions are captured by copy, so the
    // binding outlives a later Unregister of the key.
    b.set = [set = whole->set, get = whole->get, ch, channelOf](Component& c, float v) {
        T value = get(c);
        *channelOf(value, ch) = v;
        set(c, value);
    };
    b.get = [get = whole->get, ch, channelOf](const Component& c) {
        T value = get(c);
        return *channelOf(value, ch);
    };
    return b;
}

template <typename T>
void Put(std::string_view key, std::function<void(Component&, T)> set,
         std::function<T(const Component&)> get) {
    AnimatedProperty::Binding<T> b;
    b.typeName = std::string(AnimatedProperty::TypeOf(key));
    b.set = std::move(set);
    b.get = std::move(get);
    Table().insert_or_assign(std::string(key), Entry(std::move(b)));
}

}  // namespace

void AnimatedProperty::Register(std::string_view key, std::function<void(Component&, float)> set,
                                std::function<float(const Component&)> get) {
    Put<float>(key, std::move(set), std::move(get));
}

void AnimatedProperty::RegisterColor(std::string_view key,
                                     std::function<void(Component&, Color)> set,
                                     std::function<Color(const Component&)> get) {
    Put<Color>(key, std::move(set), std::move(get));
}

void AnimatedProperty::RegisterVec2(std::string_view key, std::function<void(Component&, Vec2)> set,
                                    std::function<Vec2(const Component&)> get) {
    Put<Vec2>(key, std::move(set), std::move(get));
}

void AnimatedProperty::RegisterText(std::string_view key,
                                    std::function<void(Component&, std::string_view)> set) {
    // With no getter given, a text property is write-only.
    Put<std::string_view>(key, std::move(set), {});
}

void AnimatedProperty::Unregister(std::string_view key) {
    auto& t = Table();
    if (auto it = t.find(key); it != t.end()) t.erase(it);
}

bool AnimatedProperty::IsRegistered(std::string_view key) {
    return Table().contains(key);
}

std::optional<AnimatedProperty::FloatBinding> AnimatedProperty::FindFloat(std::string_view key) {
    // An exact float registration wins over a derived channel of the same name. The colour and
    // vector letters do not overlap, so the order of the two fallbacks does not matter.
    if (const auto* b = Lookup<FloatBinding>(key)) return *b;
    if (auto c = Channel<Color>(key, ColorChannel)) return c;
    return Channel<Vec2>(key, VecChannel);
}

std::optional<AnimatedProperty::ColorBinding> AnimatedProperty::FindColor(std::string_view key) {
    if (const auto* b = Lookup<ColorBinding>(key)) return *b;
    return std::nullopt;
}

std::optional<AnimatedProperty::Vec2Binding> AnimatedProperty::FindVec2(std::string_view key) {
    if (const auto* b = Lookup<Vec2Binding>(key)) return *b;
    return std::nullopt;
}

std::optional<AnimatedProperty::TextBinding> AnimatedProperty::FindText(std::string_view key) {
    if (const auto* b = Lookup<TextBinding>(key)) return *b;
    return std::nullopt;
}

Component* AnimatedProperty::FindComponent(const GameObject& object, std::string_view typeName) {
    // Components already marked for destruction are skipped, so a replacement of the same type
    // added in the meantime is found instead.
    for (const auto& c : object.components())
        if (!c->IsDestroyRequested() && typeName == c->TypeName()) return c.get();
    return nullptr;
}

std::string_view AnimatedProperty::TypeOf(std::string_view key) {
    const size_t dot = key.find('.');
    return dot == std::string_view::npos ? std::string_view{} : key.substr(0, dot);
}

}  // namespace ef
