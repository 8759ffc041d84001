/*
 * Interpolates one value as start plus change times the eased progress. Begin captures the start
 * and the change, Seek turns cycle time into a value and hands it to the setter, and Increment and
 * RewindValues move only the start. The overloads in tween_detail give the four value types the
 * same arithmetic, so the template needs no special cases.
 */
#pragma once
// ValueTween<T>: a tween of one value (float, Vec2, Vec3 or Color) read and written through
// functions. The start value is read when the delay is over; with `relative` the end value is
// an offset from it.
#include <functional>

#include "engine/core/Math.hpp"
#include "engine/tween/TweenCore.hpp"

namespace ef {

namespace tween_detail {
inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
// Channels are not clamped, so an ease that overshoots passes such values on to the setter.
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Scale(float a, float s) {
    return a * s;
}
inline Vec2 Scale(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Scale(Vec3 a, float s) {
    return a * s;
}
inline Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline float Length(float a) {
    return std::fabs(a);
}
inline float Length(Vec2 a) {
    return a.Length();
}
inline float Length(Vec3 a) {
    return a.Length();
}
inline float Length(Color a) {
    return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
}
}  // namespace tween_detail

template <typename T>
class ValueTween final : public TweenCore {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  protected:
    void Begin() override {
        origin_ = start_ = getter_();
        // From 2 with an end of 5 the change is 3; when relative it is 5 and the tween ends at 7.
        change_ = relative ? end_ : tween_detail::Sub(end_, start_);
    }
    void Seek(double, double time, bool forward) override {
        // At 0.5 of 2 seconds p is 0.25, or 0.75 backwards. Mirroring before the ease makes the
        // way back retrace the same curve. A zero duration shows the end.
        float p = duration > 0 ? float(time / duration) : 1.0f;
        if (!forward) p = 1 - p;
        setter_(tween_detail::Add(start_, tween_detail::Scale(change_, Easing::Evaluate(ease, p))));
    }
    // Going from 2 to 5, the next cycle runs from 5 to 8; origin_ keeps the 2 for a rewind.
    void Increment() override { start_ = tween_detail::Add(start_, change_); }
    void RewindValues() override {
        start_ = origin_;
        setter_(start_);
    }
    float Distance() const override { return tween_detail::Length(change_); }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T origin_{};
    T start_{};
    T change_{};
};

}  // namespace ef
