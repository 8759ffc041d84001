/*
 * Turns a clip's curves into a list of setter functions, each paired with the id of the object or
 * component it writes to. The constructor does the name work once: it resolves the path, tries the
 * built-in properties, then the registered ones, and warns about and skips a curve that fails.
 * Apply then samples the curves and calls the setters in curve order.
 */
#include "engine/anim/ClipBinding.hpp"

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

using ApplyFn = std::function<void(Object&, const AnimationCurve&, float)>;

// The cast holds because the constructor pairs built-in properties with a GameObject's id.
template <typename Fn>
ApplyFn OnTransform(Fn fn) {
    return [fn](Object& o, const AnimationCurve& c, float t) {
        fn(static_cast<GameObject&>(o).transform(), c.Evaluate(t));
    };
}

// Built-in properties write to the target object's transform or active flag.
ApplyFn BuiltIn(std::string_view property) {
    if (property == "localPosition.x")
        return OnTransform([](Transform& tr, float v) {
            // Read back first so that y and z keep the values given by other curves or code; the
            // other single-axis setters do the same.
            auto p = tr.localPosition();
            p.x = v;
            tr.SetLocalPosition(p);
        });
    if (property == "localPosition.y")
        return OnTransform([](Transform& tr, float v) {
            auto p = tr.localPosition();
            p.y = v;
            tr.SetLocalPosition(p);
        });
    if (property == "localPosition.z")
        return OnTransform([](Transform& tr, float v) {
            auto p = tr.localPosition();
            p.z = v;
            tr.SetLocalPosition(p);
        });
    if (property == "localScale.x")
        return OnTransform([](Transform& tr, float v) {
            auto s = tr.localScale();
            s.x = v;
            tr.SetLocalScale(s);
        });
    if (property == "localScale.y")
        return OnTransform([](Transform& tr, float v) {
            auto s = tr.localScale();
            s.y = v;
            tr.SetLocalScale(s);
        });
    if (property == "localScale")
        return OnTransform([](Transform& tr, float v) {
            tr.SetLocalScale({v, v, tr.localScale().z});
        });
    if (property == "localRotation")
        return OnTransform([](Transform& tr, float v) { tr.SetLocalRotation(v); });
    if (property == "active")
        return [](Object& o, const AnimationCurve& c, float t) {
            auto& go = static_cast<GameObject&>(o);
            // A value of 0.49 is off and 0.5 is on. SetActive is then called only on a change, not
            // on each sample.
            const bool on = c.Evaluate(t) >= 0.5f;
            if (go.activeSelf() != on) go.SetActive(on);
        };
    // An empty function tests false, which sends the constructor on to the registered properties.
    return {};
}

}  // namespace

// An empty path is the root itself. "Door//Handle" goes to Door, skips the empty part and ends at
// Handle; a part that is not found gives null.
GameObject* ClipBinding::Resolve(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        Transform* child = at->transform().Find(part);
        if (!child) return nullptr;
        at = &child->gameObject();
    }
    return at;
}

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                         std::string_view owner)
    : clip_(std::move(clip)) {
    if (!clip_) return;
    for (const AnimationCurve& curve : clip_->curves) {
        GameObject* target = Resolve(root, curve.path);
        if (!target) {
            log::Warningf(
                "{}: clip '{}' animates '{}', but no object is at that path; the curve is skipped",
                owner, clip_->name, curve.path);
            continue;
        }
        if (ApplyFn fn = BuiltIn(curve.property)) {
            // The curve pointer stays valid because clip_ shares ownership of the clip.
            bound_.push_back({&curve, target->Id(), std::move(fn)});
            continue;
        }
        const std::string_view typeName = AnimatedProperty::TypeOf(curve.property);
        Component* component =
            typeName.empty() ? nullptr : AnimatedProperty::FindComponent(*target, typeName);
        ApplyFn fn;
        // The curve's kind picks the lookup, so a text curve on a property registered only as
        // float finds no setter and is skipped below.
        if (curve.kind == CurveKind::Text) {
            if (auto b = AnimatedProperty::FindText(curve.property))
                fn = [set = b->set](Object& o, const AnimationCurve& c, float t) {
                    set(static_cast<Component&>(o), c.EvaluateText(t));
                };
        } else if (auto b = AnimatedProperty::FindFloat(curve.property)) {
            fn = [set = b->set](Object& o, const AnimationCurve& c, float t) {
                set(static_cast<Component&>(o), c.Evaluate(t));
            };
        }
        // Checked before the component so that an unknown property is reported as such and not as
        // a missing component.
        if (!fn) {
            log::Warningf(
                "{}: clip '{}' animates '{}', which is neither built in nor registered; the curve "
                "is skipped",
                owner, clip_->name, curve.property);
            continue;
        }
        if (!component) {
            log::Warningf(
                "{}: clip '{}' animates '{}' on '{}', which has no {}; the curve is skipped", owner,
                clip_->name, curve.property, curve.path.empty() ? root.name : curve.path, typeName);
            continue;
        }
        bound_.push_back({&curve, component->Id(), std::move(fn)});
    }
}

// Targets are looked up by id on each call, so one destroyed since binding is passed over without
// a warning. If two curves drive the same property, the later one in the clip wins.
void ClipBinding::Apply(float time) const {
    for (const Bound& b : bound_)
        if (Object* o = Object::Find(b.target)) b.apply(*o, *b.curve, time);
}

}  // namespace ef
