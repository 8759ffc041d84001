#pragma once
// Tween: the factories of tweens and sequences, and kill by target.
//
// Durations are seconds (or units per second after SetSpeedBased); positions world units;
// rotations degrees, interpolated as plain numbers (a tween from 0 to 360 spins once round).
// A tween starts from the value its property has when its delay is over. Tweens are advanced by
// the TweenSystem in LateFrame, on scaled time unless SetUpdate(true).
//
// Targets: transform tweens belong to the transform's GameObject, component tweens to the
// component; either ends silently once its target is destroyed. Generic To() tweens have no
// target unless SetTarget is called, so their functions must only touch what outlives them.
//
// Fade, colour and anchored-move tweens write through the AnimatedProperty registry, under the
// component's TypeName: FadeTo uses "<Type>.alpha" or else "<Type>.color.a", ColorTo
// "<Type>.color", AnchorMoveTo "<Type>.anchoredPosition"; each needs a getter. A component
// with no such property gets a warning and an inert handle.
#include <functional>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tweener.hpp"

namespace ef {

class Component;
class Object;
class Transform;

class Tween {
  public:
    static Tweener MoveTo(Transform& transform, Vec3 world, float duration);
    static Tweener LocalMoveTo(Transform& transform, Vec3 local, float duration);
    static Tweener ScaleTo(Transform& transform, Vec3 localScale, float duration);
    static Tweener ScaleTo(Transform& transform, float uniformScale, float duration);
    static Tweener RotateTo(Transform& transform, float worldDegrees, float duration);
    static Tweener LocalRotateTo(Transform& transform, float localDegrees, float duration);

    static Tweener AnchorMoveTo(Component& rectTransform, Vec2 anchoredPosition, float duration);
    static Tweener FadeTo(Component& component, float alpha, float duration);
    static Tweener ColorTo(Component& component, Color color, float duration);
    // Any registered float property of the component ("SpriteRenderer.color.a").
    static Tweener PropertyTo(Component& component, std::string_view key, float end,
                              float duration);

    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration);
    static Tweener To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                      float duration);
    static Tweener To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                      float duration);
    static Tweener To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration);

    static Sequence NewSequence();

    // Kills the running tweens of the target (a transform's tweens belong to its GameObject);
    // with complete they first jump to their end and call onComplete. Returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static size_t ActiveCount();
};

}  // namespace ef
