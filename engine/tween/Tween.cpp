/*
 * Builds value tweens and sequences and gives callers handles that hold only an id. Transform and
 * component factories wrap the target in getter and setter closures, while the To overloads take
 * the caller's own; both end in Make, which moves a ValueTween into the TweenManager. Nothing is
 * read or written here: the closures first run when the manager advances the tween, so they look
 * their object up again on each call. The kill and query functions forward to the manager, which
 * matches tweens by the target id stored here.
 */
#include "engine/tween/Tween.hpp"

#include <memory>
#include <string>

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/ValueTween.hpp"

namespace ef {
namespace {

// The settings must be in place before Add, because the core then belongs to the manager and the
// caller is left with its id alone. An empty target id means the tween is not tied to an object's
// lifetime.
template <typename T>
Tweener Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
             ObjectId target) {
    auto core = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration;
    core->target = target;
    return Tweener(TweenManager::Instance().Add(std::move(core))->id);
}

// A transform tween reads and writes through its object's id, never a pointer kept across frames.
template <typename T, typename Get, typename Set>
Tweener OnTransform(Transform& transform, T end, float duration, Get get, Set set) {
    // The core checks its target before advancing, but the closures need their own test too:
    // Rewind calls the setter without that check, and SetTarget can tie the tween to a different
    // object. With the object gone the getter yields T{} and the setter does nothing.
    Ref<GameObject> go(&transform.gameObject());
    return Make<T>([go, get] { return go ? get(go->transform()) : T{}; },
                   [go, set](T v) {
                       if (go) set(go->transform(), v);
                   },
                   end, duration, go.Id());
}

// Both halves of the binding are required: the getter supplies the start value when the tween
// begins, the setter shows each step. A binding without a getter is therefore refused like a
// missing one.
template <typename T>
Tweener OnComponent(Component& component, const std::optional<AnimatedProperty::Binding<T>>& b,
                    std::string_view key, T end, float duration, const char* what) {
    if (!b || !b->get || !b->set) {
        log::Warningf("{} on '{}': {} has no readable '{}' property registered; nothing tweens",
                      what, component.gameObject().name, component.TypeName(), key);
        // A default Tweener has id 0, which the manager's Find answers with nullptr, so chained
        // calls such as SetEase or SetDelay on it do nothing.
        return {};
    }
    Ref<Component> ref(&component);
    // The closures copy the registered functions, since b belongs to the caller and is gone long
    // before the tween runs.
    return Make<T>([ref, get = b->get] { return ref ? get(*ref) : T{}; },
                   [ref, set = b->set](T v) {
                       if (ref) set(*ref, v);
                   },
                   end, duration, ref.Id());
}

}  // namespace

Tweener Tween::MoveTo(Transform& transform, Vec3 world, float duration) {
    return OnTransform(
        transform, world, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

Tweener Tween::LocalMoveTo(Transform& transform, Vec3 local, float duration) {
    return OnTransform(
        transform, local, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

Tweener Tween::ScaleTo(Transform& transform, Vec3 localScale, float duration) {
    return OnTransform(
        transform, localScale, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

// Applies the one factor to all three axes, z included.
Tweener Tween::ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

// The number is interpolated without wrapping: from a rotation read as 350, an end of 10 turns
// back through 340 degrees instead of on through 20. Pass 370 to go the short way.
Tweener Tween::RotateTo(Transform& transform, float worldDegrees, float duration) {
    return OnTransform(
        transform, worldDegrees, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, float v) { t.SetRotation(v); });
}

Tweener Tween::LocalRotateTo(Transform& transform, float localDegrees, float duration) {
    return OnTransform(
        transform, localDegrees, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, float v) { t.SetLocalRotation(v); });
}

// A failed lookup is passed on as it is; OnComponent tests it, logs the key and returns the inert
// handle.
Tweener Tween::AnchorMoveTo(Component& rectTransform, Vec2 anchoredPosition, float duration) {
    const std::string key = std::string(rectTransform.TypeName()) + ".anchoredPosition";
    return OnComponent(rectTransform, AnimatedProperty::FindVec2(key), key, anchoredPosition,
                       duration, "Tween::AnchorMoveTo");
}

Tweener Tween::FadeTo(Component& component, float alpha, float duration) {
    std::string key = std::string(component.TypeName()) + ".alpha";
    auto b = AnimatedProperty::FindFloat(key);
    // Only an unregistered ".alpha" leads to the second lookup. The key is replaced along with the
    // binding so that a warning names the property tried last.
    if (!b) {
        key = std::string(component.TypeName()) + ".color.a";
        b = AnimatedProperty::FindFloat(key);
    }
    return OnComponent(component, b, key, alpha, duration, "Tween::FadeTo");
}

Tweener Tween::ColorTo(Component& component, Color color, float duration) {
    const std::string key = std::string(component.TypeName()) + ".color";
    return OnComponent(component, AnimatedProperty::FindColor(key), key, color, duration,
                       "Tween::ColorTo");
}

Tweener Tween::PropertyTo(Component& component, std::string_view key, float end, float duration) {
    // A binding is looked up by key alone, so without this test a key of one component type could
    // have its functions called on a component of another.
    if (AnimatedProperty::TypeOf(key) != component.TypeName()) {
        log::Warningf("Tween::PropertyTo on '{}': '{}' is not a property of {}; nothing tweens",
                      component.gameObject().name, key, component.TypeName());
        return {};
    }
    return OnComponent(component, AnimatedProperty::FindFloat(key), key, end, duration,
                       "Tween::PropertyTo");
}

// The empty target id makes TargetGone stay false and keeps the tween out of Kill and IsTweening
// by object, until SetTarget gives it one.
Tweener Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration, {});
}

Tweener Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                  float duration) {
    return Make<Vec2>(std::move(getter), std::move(setter), end, duration, {});
}

Tweener Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                  float duration) {
    return Make<Vec3>(std::move(getter), std::move(setter), end, duration, {});
}

Tweener Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration, {});
}

// The sequence is registered while still empty, and from then on is reached through its id like a
// tween.
Sequence Tween::NewSequence() {
    return Sequence(TweenManager::Instance().Add(std::make_unique<SequenceCore>())->id);
}

int Tween::Kill(const Object& target, bool complete) {
    return TweenManager::Instance().KillTarget(target.Id(), complete);
}

// Transform tweens are stored under the GameObject's id, so the call is redirected there. It
// therefore also ends other tweens that target the same GameObject.
int Tween::Kill(const Transform& target, bool complete) {
    return Kill(target.gameObject(), complete);
}

void Tween::KillAll(bool complete) {
    TweenManager::Instance().KillAll(complete);
}

bool Tween::IsTweening(const Object& target) {
    return TweenManager::Instance().IsTweening(target.Id());
}

size_t Tween::ActiveCount() {
    return TweenManager::Instance().ActiveCount();
}

}  // namespace ef
